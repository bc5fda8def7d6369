/*
 * Rotates through four services, showing the button of one that is still unused. Opening the panel
 * and clicking a button both end in chooseButton, which hides the four buttons, searches from the
 * saved turn and saves the turn after the one it shows. The used flags are only read here; clicks
 * pass the reward amount to the advert manager. The order of buttons() must match kUsedKeys,
 * because one index serves both.
 */
#include "game/monetisation/SocialBtnsController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<SocialBtnsController> SocialBtnsController::instance;

namespace {

// A key that was never saved reads as "false", so the service counts as unused; a stored value
// other than exactly "false" counts as used.
bool unused(size_t service) { return saved::getString(SocialBtnsController::kUsedKeys[service], "false") == "false"; }

void showAmount(const engine::Ref<engine::Text>& label, int32_t coins) {
    if (label) {
        label->text = std::to_string(coins);
    }
}

}  // namespace

void SocialBtnsController::awake() {
    instance = this;
    gameObject().setActive(false);
}

// Leaves the reference alone when another panel has already replaced this one.
void SocialBtnsController::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

std::array<engine::Ref<engine::GameObject>, 4> SocialBtnsController::buttons() const {
    return {FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn};
}

// Amounts are written on each opening, so a reward changed since the last one shows up; a missing
// label is skipped.
void SocialBtnsController::Open() {
    gameObject().setActive(true);
    showAmount(FBCoinsTxt, FBRewardCoins);
    showAmount(YoutubeCoinsTxt, YoutubeRewardCoins);
    showAmount(TwitterCoinsTxt, TwitterRewardCoins);
    showAmount(InstagramCoinsTxt, InstagramRewardCoins);
    chooseButton();
}

void SocialBtnsController::Close() { gameObject().setActive(false); }

// Example: turn 2 with Twitter used and Instagram not. Position 2 is used, so turn 3 is saved;
// position 3 is shown and 4 is saved. The next call finds 4 outside 0 to 3 and starts again at
// Facebook.
void SocialBtnsController::chooseButton() {
    const auto all = buttons();
    for (const auto& button : all) {
        popupmotion::setActive(button, false);
    }
    int32_t turn = saved::getInt(kTurnKey, 0);
    // Each turn looks at the next service; four turns see them all, so a panel with one left always finds it.
    for (size_t tries = 0; tries < all.size(); ++tries) {
        const size_t p = turn >= 0 && turn <= 3 ? static_cast<size_t>(turn) : 0;
        if (unused(p)) {
            popupmotion::setActive(all[p], true);
            // Saved as soon as the button shows, not when it is clicked, so closing and reopening
            // the panel moves on to the next unused service.
            saved::setInt(kTurnKey, static_cast<int32_t>(p) + 1);
            return;
        }
        // Wraps from 3 to 0, so with four used services the search passes each once and ends with
        // the buttons still hidden.
        turn = p == 3 ? 0 : static_cast<int32_t>(p) + 1;
        saved::setInt(kTurnKey, turn);
    }
}

void SocialBtnsController::FacebookBtnClick() {
    if (AdManager::instance) {
        AdManager::instance->FBLike(FBRewardCoins);
    }
    // Runs with or without a manager, so a click always moves the panel on; the choice depends on
    // the used flags as they stand when the manager's call returns.
    chooseButton();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (AdManager::instance) {
        AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
    }
    chooseButton();
}

void SocialBtnsController::TwitterBtnClick() {
    if (AdManager::instance) {
        AdManager::instance->TwitterFollow(TwitterRewardCoins);
    }
    chooseButton();
}

void SocialBtnsController::InstagramBtnClick() {
    if (AdManager::instance) {
        AdManager::instance->InstagramFollow(InstagramRewardCoins);
    }
    chooseButton();
}

void SocialBtnsController::registerType() {
    engine::Registry::instance()
        .define<SocialBtnsController>("SocialBtnsController")
        .field("FacebookBtn", &SocialBtnsController::FacebookBtn)
        .field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
        .field("TwitterBtn", &SocialBtnsController::TwitterBtn)
        .field("InstagramBtn", &SocialBtnsController::InstagramBtn)
        .field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
        .field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
        .field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
        .field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
        .field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
        .field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
        .field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
        .field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins)
        .op("Open", &SocialBtnsController::Open)
        .op("Close", &SocialBtnsController::Close)
        .op("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
        .op("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
        .op("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
        .op("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick)
        .staticField("instance", &instance);
}

}  // namespace game
