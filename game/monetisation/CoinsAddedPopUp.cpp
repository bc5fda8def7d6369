/*
 * Shows a coin reward and pays it once, plain or doubled. Open stores the amount and clears the
 * claimed flag; a claim button then goes through lockClaims and pay, and Close hides the object.
 * The plain claim closes at once, while the doubled one waits for the video's answer and then half
 * a second more. The flag and the object's active state together decide whether a claim still
 * counts.
 */
#include "game/monetisation/CoinsAddedPopUp.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/menu/UiMoves.h"
#include "game/monetisation/CallbacksController.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<CoinsAddedPopUp> CoinsAddedPopUp::instance;

namespace {

// Keeps a 64-bit sum within what AddCoins accepts: 3,000,000,000 becomes 2,147,483,647 and a
// negative sum becomes 0.
int32_t clampedCoins(int64_t coins) {
    return static_cast<int32_t>(std::clamp<int64_t>(coins, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

const char* CoinsAddedPopUp::descriptionFor(AdManager::RewardDescType rewardType) {
    using Desc = AdManager::RewardDescType;
    switch (rewardType) {
    case Desc::WatchVideo: return "Thank you for Watching!";
    case Desc::Sharing: return "Thank you for Sharing!";
    case Desc::Rating: return "Thank you for Rating!";
    case Desc::Gift: return "Congratulations! Claim your gift.";
    case Desc::Notification:
    case Desc::Other: return "";
    case Desc::WelcomeGift: return nullptr;
    }
    return "";
}

void CoinsAddedPopUp::awake() {
    instance = this;
    gameObject().setActive(false);
}

void CoinsAddedPopUp::onDestroy() {
    // A newer pop-up may already have taken the static, and its entry must survive this one's end.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void CoinsAddedPopUp::Open(int32_t Coins, AdManager::RewardDescType rewardType) {
    // A negative amount is offered as 0, so a claim can never take coins away.
    gotCoins = std::max(Coins, 0);
    claimed_ = false;
    // A closeAfter still waiting from the previous opening would otherwise hide this one.
    stopAllCoroutines();
    gameObject().setActive(true);
    if (const char* line = descriptionFor(rewardType); line != nullptr && Desc) {
        Desc->text = line;
    }
    if (RewardDesc) {
        RewardDesc->text = std::to_string(gotCoins);
    }
    if (PopUp) {
        // A slide still running from an earlier opening would fight the new one over the same
        // position.
        if (engine::Tweens* tweens = engine::Tweens::current()) {
            tweens->cancel(*PopUp);
        }
        uimoves::moveFrom(*PopUp, engine::Vec2(0.0f, 1000.0f), engine::Vec2(0.0f, -20.0f),
                          engine::TweenParams().withTime(0.4f).withEase("spring").unscaled());
    }
    popupmotion::setClickable(ClaimBtn, true);
    popupmotion::setClickable(Claim2XBtn, true);
    // The delays are 0.4 s and 2.5 s, so the doubling offer stands alone for 2.1 s.
    popupmotion::popIn(Claim2XBtn, 0.4f);
    popupmotion::popIn(ClaimBtn, 2.5f);
}

void CoinsAddedPopUp::lockClaims() {
    claimed_ = true;
    popupmotion::setClickable(ClaimBtn, false);
    popupmotion::setClickable(Claim2XBtn, false);
}

void CoinsAddedPopUp::pay(int64_t coins) {
    const int32_t paid = clampedCoins(coins);
    if (CallbacksController::instance) {
        CallbacksController::instance->AddCoins(paid);
    } else {
        StoreManager::ADDCOINS(paid);
    }
    const int64_t extra = AdManager::instance ? AdManager::instance->RewardToWatchAnotherVideo : 0;
    if (AdManager::instance) {
        AdManager::instance->ShowToast(std::to_string(clampedCoins(paid + extra)) + " coins added successfully");
    }
}

void CoinsAddedPopUp::ClaimBtnClick() {
    if (claimed_ || !gameObject().activeInHierarchy()) {
        return;
    }
    // Locked before paying, so a second press finds claimed_ set and returns.
    lockClaims();
    pay(gotCoins);
    Close();
}

void CoinsAddedPopUp::Claim2XBtnClick() {
    if (claimed_ || !gameObject().activeInHierarchy()) {
        return;
    }
    // The answer comes later, when the plain claim may have been taken or the pop-up closed, so
    // both conditions are tested again. Nothing is locked until the reward is certain, which
    // leaves the plain claim usable after a skipped video.
    showRewardVideo(callbackWhileAlive(*this, [this](bool rewarded) {
        if (!rewarded || claimed_ || !gameObject().activeInHierarchy()) {
            return;  // skipped or unavailable: the offer stays as it was
        }
        lockClaims();
        // Widened before doubling: 1,500,000,000 twice does not fit in 32 bits, and pay clamps the
        // result.
        pay(2 * static_cast<int64_t>(gotCoins));
        startCoroutine(closeAfter(0.5f));
    }));
}

engine::Coroutine CoinsAddedPopUp::closeAfter(float seconds) {
    // Unscaled: the pop-up may sit over a paused game, where a scaled wait would never end.
    co_await engine::WaitForSecondsRealtime{seconds};
    Close();
}

void CoinsAddedPopUp::Close() {
    stopAllCoroutines();
    gameObject().setActive(false);
}

void CoinsAddedPopUp::registerType() {
    using OpenOp = void (CoinsAddedPopUp::*)(int32_t, AdManager::RewardDescType);
    // gotCoins is registered read-only, so code working by name cannot change the amount on offer.
    engine::Registry::instance()
        .define<CoinsAddedPopUp>("CoinsAddedPopUp")
        .field("PopUp", &CoinsAddedPopUp::PopUp)
        .field("ClaimBtn", &CoinsAddedPopUp::ClaimBtn)
        .field("Claim2XBtn", &CoinsAddedPopUp::Claim2XBtn)
        .field("Desc", &CoinsAddedPopUp::Desc)
        .field("RewardDesc", &CoinsAddedPopUp::RewardDesc)
        .readOnly("gotCoins", [](const CoinsAddedPopUp& popUp) { return popUp.gotCoins; })
        .op("Open", static_cast<OpenOp>(&CoinsAddedPopUp::Open))
        .op("ClaimBtnClick", &CoinsAddedPopUp::ClaimBtnClick)
        .op("Claim2XBtnClick", &CoinsAddedPopUp::Claim2XBtnClick)
        .op("Close", &CoinsAddedPopUp::Close)
        .staticField("instance", &instance);
}

}  // namespace game
