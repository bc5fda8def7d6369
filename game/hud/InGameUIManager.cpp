/*
 * Opens the pages of a level, skipping a page that is not assigned, and leaves for the menu on
 * request. start() publishes the manager through Obj, where the pages find it. The complete page
 * waits for the HUD to accept the end of the level, and the menu load is queued instead of running
 * inside the button's own call.
 */
#include "game/hud/InGameUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/hud/LevelCompletePage.h"
#include "game/hud/LevelFailPage.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/PausePage.h"
#include "game/hud/UIcontrol.h"

namespace game {

engine::Ref<InGameUIManager> InGameUIManager::Obj;
bool InGameUIManager::isFromIngame = false;

void InGameUIManager::start() {
    Obj = this;
    // Static, so the value outlives the level's scene; nothing in this class sets it back.
    isFromIngame = true;
}

void InGameUIManager::ShowLevelCompletePage() {
    UIcontrol* hud = UIcontrol::Obj.get();
    // A refusal from endLevel() keeps the page shut. With no HUD there is nothing to ask, and the
    // page opens anyway.
    if (hud != nullptr && !hud->endLevel("ShowLevelCompletePage")) {
        return;
    }
    if (levelcompletepage) {
        levelcompletepage->Open();
    }
}

void InGameUIManager::ShowLevelFailPage() {
    if (levelfailpage) {
        levelfailpage->Open();
    }
}

void InGameUIManager::ShowLoadingPage() {
    if (loadingpage) {
        loadingpage->setActive(true);
    }
}

void InGameUIManager::ShowPausepage() {
    if (pausepage) {
        pausepage->Open();
    }
}

void InGameUIManager::LoadMenuNow() {
    // Loadinganim loads whatever this static names when it is enabled, so a stale level name must
    // not stay behind.
    Loadinganim::Levelname = "Menu";
    UIcontrol::TotalBonusCoins = 0;
    ShowLoadingPage();
    // A scene load replaces every object, this page's button among them: it runs between frames, before the
    // next frame's first hook.
    engine::platform::Platform* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        engine::Log::error("no platform services to load the menu with");
        return;
    }
    // The task captures nothing and looks the scene manager up when it runs, so it does not depend
    // on this object still being there.
    platform->queue().post([] {
        if (engine::SceneManager* scenes = engine::SceneManager::current()) {
            scenes->loadScene("Menu");
        }
    });
}

void InGameUIManager::registerType() {
    engine::Registry::instance()
        .define<InGameUIManager>("InGameUIManager")
        .field("levelcompletepage", &InGameUIManager::levelcompletepage)
        .field("levelfailpage", &InGameUIManager::levelfailpage)
        .field("loadingpage", &InGameUIManager::loadingpage)
        .field("pausepage", &InGameUIManager::pausepage)
        .op("ShowLevelCompletePage", &InGameUIManager::ShowLevelCompletePage)
        .op("ShowLevelFailPage", &InGameUIManager::ShowLevelFailPage)
        .op("ShowLoadingPage", &InGameUIManager::ShowLoadingPage)
        .op("ShowPausepage", &InGameUIManager::ShowPausepage)
        .op("LoadMenuNow", &InGameUIManager::LoadMenuNow)
        .staticField("Obj", &Obj)
        .staticField("isFromIngame", &isFromIngame);
}

}  // namespace game
