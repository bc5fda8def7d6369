#include "game/monetisation/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/state/SavedData.h"
#include "game/monetisation/CallbacksHooks.h"
#include "game/monetisation/ToastHandler.h"

const engine::EnumInfo& engine::EnumTraits<game::AdManager::PageType>::info() {
    static const EnumInfo types{"PageType",
                                {{"Menu", 0},
                                 {"LvlSelection", 1},
                                 {"Upgrade", 2},
                                 {"InGame", 3},
                                 {"LCPage", 4},
                                 {"LFPage", 5},
                                 {"Pause", 6},
                                 {"Settings", 7},
                                 {"Store", 8}}};
    return types;
}

const engine::EnumInfo& engine::EnumTraits<game::AdManager::Actiontype>::info() {
    static const EnumInfo types{"Actiontype",
                                {{"Launch_Ad", 0},
                                 {"Menu_Play", 1},
                                 {"LvlSelection_Play", 2},
                                 {"Upgrade_Play", 3},
                                 {"Lvl_Win", 4},
                                 {"Lvl_Fail", 5},
                                 {"Pause_Home", 6},
                                 {"LC_Next", 7}}};
    return types;
}

namespace game {

engine::Ref<AdManager> AdManager::instance;

void AdManager::awake() {
    engine::Log::info("GameAdManager Awake");
    instance = this;
}

void AdManager::start() {
    saved::setInt("SessionCount", saved::getInt("SessionCount") + 1);
    if (Loading) {
        Loading->setActive(true);
    }
    engine::SceneManager* scenes = engine::SceneManager::current();
    if (scenes == nullptr) {
        return;
    }
    const engine::Ref<AdManager> self(this);
    sceneListener_ = scenes->addSceneLoadedListener([self](const std::string& name, int) {
        if (self) {
            self->onSceneLoaded(name);
        }
    });
    // Only a launch opens the menu: a manager made in any other scene (a test's, a tool's) stays where it is.
    if (scenes->activeSceneIndex() == 0) {
        launchWaiting_ = true;
        startCoroutine(openMenuAfterWait());
    }
}

void AdManager::onDestroy() {
    engine::SceneManager* scenes = engine::SceneManager::current();
    if (scenes != nullptr && sceneListener_ >= 0) {
        scenes->removeSceneLoadedListener(sceneListener_);
    }
}

engine::Coroutine AdManager::openMenuAfterWait() {
    co_await engine::WaitForSecondsRealtime{MenuLoadDelay};
    if (!launchWaiting_) {
        co_return;  // another scene was opened during the wait (a tester's script, say): it stays
    }
    launchWaiting_ = false;
    engine::platform::Platform* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        engine::Log::error("no platform services to open the menu with");
        co_return;
    }
    // A scene load replaces the scene this sequence runs in: it runs between frames.
    platform->queue().post([] {
        if (engine::SceneManager* scenes = engine::SceneManager::current()) {
            scenes->loadScene(1);
        }
    });
}

void AdManager::onSceneLoaded(const std::string& name) {
    launchWaiting_ = false;
    if (Loading) {
        Loading->setActive(false);
    }
    if (name == "Menu") {
        RunActions(Actiontype::Launch_Ad);
    }
}

void AdManager::ShowRewardVideoWithCallback(std::function<void(bool)> callback) {
    engine::Log::info("------------ ShowRewardVideoWithCallback Ad -----------");
    auto* platform = engine::platform::Platform::of(world());
    engine::platform::AdNetwork* ads = platform != nullptr ? &platform->ads() : nullptr;
    // A refused request leaves the callback of a video still on screen alone: that video pays its own caller.
    if (ads == nullptr || !ads->isRewardedVideoReady()) {
        engine::Log::info("rewarded video not available");
        ShowToast(kVideoNotAvailable);
        return;
    }
    RewardSuccessEvent = std::move(callback);
    engine::Log::info("rewarded video requested");
    const engine::Ref<AdManager> self(this);
    const bool shown = ads->showRewardedVideo([self](bool rewarded) {
        if (self) {
            self->VideoWatchedSuccessfully(rewarded);
        }
    });
    if (!shown) {
        RewardSuccessEvent = nullptr;
        ShowToast(kVideoNotAvailable);
    }
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    engine::Log::info("VideoWatchedSuccessfully isRewarded={}", isRewarded);
    if (!RewardSuccessEvent) {
        callbacks::videoRewardCallback(isRewarded);
        return;
    }
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
}

void AdManager::ShowToast(const std::string& msg) {
    engine::Log::info("--------------------- show msg 11111");
    ToastHandler::Show(msg);
}

void AdManager::RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score) {
    engine::Log::error("------- RunActions pageType={} Currentlevelnumber{} score={}",
                       engine::EnumTraits<PageType>::info().nameOf(static_cast<int32_t>(CurrentPage)), LvlNo, score);
}

void AdManager::RunActions(Actiontype CurrentAction) {
    engine::Log::error("------- RunActions ActionType={}",
                       engine::EnumTraits<Actiontype>::info().nameOf(static_cast<int32_t>(CurrentAction)));
}

AdManager::RewardVideoCallback callbackWhileAlive(engine::Component& page, std::function<void(bool)> callback) {
    return [owner = engine::Ref<engine::Component>(&page), callback = std::move(callback)](bool isRewarded) {
        if (owner && callback) {
            callback(isRewarded);
        }
    };
}

void showRewardVideo(std::function<void(bool)> callback) {
    if (!AdManager::instance) {
        engine::Log::info("rewarded video asked for without an AdManager");
        ToastHandler::Show(AdManager::kVideoNotAvailable);
        return;
    }
    AdManager::instance->ShowRewardVideoWithCallback(std::move(callback));
}

void AdManager::registerType() {
    using PageRun = void (AdManager::*)(PageType, int32_t, int32_t);
    engine::Registry::instance()
        .define<AdManager>("AdManager")
        .field("Loading", &AdManager::Loading)
        .field("MenuLoadDelay", &AdManager::MenuLoadDelay)
        .op("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully)
        .op("ShowToast", &AdManager::ShowToast)
        .op("RunActions", static_cast<PageRun>(&AdManager::RunActions))
        .staticField("instance", &instance);
}

}  // namespace game
