/*
 * Runs the daily gift page from opening to payment. Open resets the amount and the claimed flag
 * and has DateController save the moment; both claim buttons end in ClaimBtnClick, which locks,
 * pays StoreManager directly, starts the coin effect and schedules Close. Whether a gift is due is
 * not tested here, so the caller has to decide that before Open.
 */
#include "game/monetisation/DailyGiftPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/DateController.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<DailyGiftPage> DailyGiftPage::Instance;

void DailyGiftPage::awake() {
    Instance = this;
    gameObject().setActive(false);
}

void DailyGiftPage::onDestroy() {
    // Clears the static only while it still points here, so a page that replaced this one stays
    // reachable.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void DailyGiftPage::Open() {
    gameObject().setActive(true);
    popupmotion::setActive(CoinEffect, false);
    popupmotion::slideIn(PopUp, engine::Vec2(-1000.0f, 0.0f));
    // Reset on each opening, because a watched video doubles this field in place and the next gift
    // would otherwise start from 2000.
    CoinsCount = kGift;
    claimed_ = false;
    popupmotion::setClickable(Claim, true);
    popupmotion::setClickable(ClaimDouble, true);
    popupmotion::popIn(ClaimDouble, 0.6f);
    popupmotion::popIn(Claim, 0.8f);
    popupmotion::popIn(CloseBtn, 2.5f);
    // The next gift is a day after this opening, claimed or not.
    if (DateController::instance) {
        DateController::instance->SetDailyGiftLastTime();
    } else {
        LogSystem::LogWarning("DailyGiftPage: no date keeper; the gift's moment is not saved");
    }
}

void DailyGiftPage::lockClaims() {
    claimed_ = true;
    popupmotion::setClickable(Claim, false);
    popupmotion::setClickable(ClaimDouble, false);
}

void DailyGiftPage::ClaimBtnClick() {
    if (claimed_ || !gameObject().activeInHierarchy()) {
        return;
    }
    // Comes before the payment, so a repeated press during the 1.5 s until closing pays nothing
    // more.
    lockClaims();
    StoreManager::ADDCOINS(CoinsCount);
    LogSystem::LogError("DailyGift claimed=" + std::to_string(CoinsCount));
    if (AdManager::instance) {
        AdManager::instance->EnableParticlesCamera();
    }
    popupmotion::setActive(CoinEffect, true);
    startCoroutine(closeAfterClaim());
}

void DailyGiftPage::ClaimVideoBtnClick() {
    if (claimed_) {
        return;
    }
    // Either answer leads to a claim: a rewarded video turns 1000 into 2000 first, a skipped one
    // pays the plain 1000. If the plain button was pressed meanwhile, claimed_ stops the callback
    // before it touches the amount.
    showRewardVideo(callbackWhileAlive(*this, [this](bool rewarded) {
        if (claimed_) {
            return;
        }
        if (rewarded) {
            CoinsCount *= 2;
        }
        ClaimBtnClick();
    }));
}

engine::Coroutine DailyGiftPage::closeAfterClaim() {
    co_await engine::WaitForSecondsRealtime{1.5f};
    Close();
}

// Also serves a close without a claim, so the particles camera is switched off whether or not a
// claim switched it on.
void DailyGiftPage::Close() {
    if (AdManager::instance) {
        AdManager::instance->DisableParticlesCamera();
    }
    stopAllCoroutines();
    gameObject().setActive(false);
}

void DailyGiftPage::registerType() {
    engine::Registry::instance()
        .define<DailyGiftPage>("DailyGiftPage")
        .field("PopUp", &DailyGiftPage::PopUp)
        .field("Claim", &DailyGiftPage::Claim)
        .field("ClaimDouble", &DailyGiftPage::ClaimDouble)
        .field("CloseBtn", &DailyGiftPage::CloseBtn)
        .field("CoinEffect", &DailyGiftPage::CoinEffect)
        .readOnly("CoinsCount", [](const DailyGiftPage& page) { return page.CoinsCount; })
        .op("Open", &DailyGiftPage::Open)
        .op("ClaimBtnClick", &DailyGiftPage::ClaimBtnClick)
        .op("ClaimVideoBtnClick", &DailyGiftPage::ClaimVideoBtnClick)
        .op("Close", &DailyGiftPage::Close)
        .staticField("Instance", &Instance);
}

}  // namespace game
