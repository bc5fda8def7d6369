/*
 * Opens and closes a page by switching its own object on and off, and passes Next on to the page
 * manager, which does the actual leaving.
 */
#include "game/hud/InGamePage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/hud/InGameUIManager.h"

namespace game {

void InGamePage::Open() { gameObject().setActive(true); }

void InGamePage::Close() { gameObject().setActive(false); }

void InGamePage::Next() {
    // The manager sets Obj in its start(); until then Next only logs an error.
    InGameUIManager* pages = InGameUIManager::Obj.get();
    if (pages == nullptr) {
        engine::Log::error("Next: no in-game page manager");
        return;
    }
    pages->LoadMenuNow();
}

void InGamePage::registerType() {
    engine::Registry::instance()
        .define<InGamePage>("InGamePage")
        .op("Open", &InGamePage::Open)
        .op("Close", &InGamePage::Close)
        .op("Next", &InGamePage::Next);
}

}  // namespace game
