/*
 * Backs a test page whose buttons mostly pass straight to AdManager, each doing nothing but log a
 * warning when no manager exists. On start it shows the saved balance, then two seconds later asks
 * the manager for its menu decision, as the CallRunActions button can do at any time. The rewarded
 * video is the one action that changes the balance, and scene changes go through the platform's
 * queue.
 */
#include "game/monetisation/MenuSample.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/CoinsAddedPopUp.h"
#include "game/monetisation/LogSystem.h"
#include "game/state/SavedData.h"

namespace game {

namespace {

// `what` only completes the warning text. The result may be null, so callers test it in their
// `if`, and the action is then skipped.
AdManager* manager(const char* what) {
    if (!AdManager::instance) {
        LogSystem::LogWarning(std::string("MenuSample: no advert manager, ") + what + " skipped");
    }
    return AdManager::instance.get();
}

}  // namespace

void MenuSample::start() {
    showCoins();
    startCoroutine(runActionsLater());
}

// Runs as a coroutine, so start returns at once and the page stays usable during the wait.
engine::Coroutine MenuSample::runActionsLater() {
    co_await engine::WaitForSeconds{2.0f};
    CallRunActions();
}

void MenuSample::showCoins() {
    if (CoinsTxt) {
        // The fallback of 100 is the balance before anything is saved. WatchVideo uses the same
        // number and must keep doing so, or the first reward would be added to a different sum
        // from the one on show.
        CoinsTxt->text = "Coins:" + std::to_string(saved::getInt(kCoinsKey, 100));
    }
}

void MenuSample::openScene(const char* name) {
    auto* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        LogSystem::LogWarning(std::string("MenuSample: no platform services, ") + name + " not opened");
        return;
    }
    // A scene load replaces the scene the button runs in: it runs between frames.
    const std::string scene = name;
    // The posted work owns a copy of the name and holds no pointer to this component, which may be
    // gone when it runs. The scene manager is looked up at that moment too, and nothing is loaded
    // if there is none.
    platform->queue().post([scene] {
        if (engine::SceneManager* scenes = engine::SceneManager::current()) {
            scenes->loadScene(scene);
        }
    });
}

void MenuSample::PlayClick() {
    LogSystem::Log("PlayClick");
    openScene("LevelSelectionSample");
}

void MenuSample::WatchVideo() {
    LogSystem::Log("---- MenuWatchVideo Click");
    showRewardVideo(callbackWhileAlive(*this, [this](bool rewarded) {
        // A video that ends without a reward leaves the balance and the text untouched.
        if (!rewarded) {
            return;
        }
        // Added in 64 bits and capped, so a huge balance cannot wrap to a negative one. A first
        // reward gives 100 + 1000 = 1100, while 2147483000 + 1000 would pass the 32-bit limit and
        // is saved as 2147483647.
        const int64_t total = static_cast<int64_t>(saved::getInt(kCoinsKey, 100)) + kVideoCoins;
        saved::setInt(kCoinsKey, static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
        showCoins();
        LogSystem::Log("------ Menu Watched video successfully");
        // The coins are already saved and shown by now, so a missing pop-up costs the tester only
        // the confirmation.
        if (CoinsAddedPopUp::instance) {
            CoinsAddedPopUp::instance->Open(kVideoCoins, AdManager::RewardDescType::WatchVideo);
        }
    }));
}

void MenuSample::LBClick() {
    if (AdManager* ads = manager("leaderboards")) {
        ads->ShowLeaderBoards();
    }
}

void MenuSample::ACHClick() {
    if (AdManager* ads = manager("achievements")) {
        ads->ShowAchievements();
    }
}

void MenuSample::MoreGamesClick() {
    if (AdManager* ads = manager("more games")) {
        ads->ShowMoreGames();
    }
}

void MenuSample::FBShareClick() {
    if (AdManager* ads = manager("sharing")) {
        ads->FacebookShare(0);
    }
}

// Sends a fixed score of 1000, unrelated to the coins on the page.
void MenuSample::SubmitScore() {
    if (AdManager* ads = manager("the score")) {
        ads->SubmitScore(1000);
    }
}

void MenuSample::ShowAd() {
    if (AdManager* ads = manager("the interstitial")) {
        ads->ShowAd();
    }
}

void MenuSample::AdsCheckButtonClick() { openScene("AdsCheckPage"); }

// Shared by the delayed call from start and the registered op, so the menu decision can be asked
// for repeatedly within one visit.
void MenuSample::CallRunActions() {
    if (AdManager* ads = manager("the menu's decision")) {
        ads->RunActions(AdManager::PageType::Menu, 1, 0);
    }
}

void MenuSample::registerType() {
    engine::Registry::instance()
        .define<MenuSample>("MenuSample")
        .field("CoinsTxt", &MenuSample::CoinsTxt)
        .op("PlayClick", &MenuSample::PlayClick)
        .op("WatchVideo", &MenuSample::WatchVideo)
        .op("LBClick", &MenuSample::LBClick)
        .op("ACHClick", &MenuSample::ACHClick)
        .op("MoreGamesClick", &MenuSample::MoreGamesClick)
        .op("FBShareClick", &MenuSample::FBShareClick)
        .op("SubmitScore", &MenuSample::SubmitScore)
        .op("ShowAd", &MenuSample::ShowAd)
        .op("AdsCheckButtonClick", &MenuSample::AdsCheckButtonClick)
        .op("CallRunActions", &MenuSample::CallRunActions);
}

}  // namespace game
