/*
 * Shows the coins earned while the player was away and pays them out once. Open computes the
 * amount, resets the claim and animates the page in; ClaimBtnClick pays, and a coroutine closes
 * the page after the coin effect. The video button takes the same path once its callback arrives,
 * so claimed_ guards both ways of claiming. The page hides itself on awake but stays published in
 * Instance, which is how callers reach it while it is inactive.
 */
#include "game/monetisation/OfflineEarningsPage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/DateController.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<OfflineEarningsPage> OfflineEarningsPage::Instance;

int32_t OfflineEarningsPage::earningsFor(double hours) {
    // Compared as hours before multiplying, so a moment centuries ago cannot overflow.
    if (!(hours >= 1.0)) {
        // The negated comparison also brings not-a-number here, since comparing it with anything
        // gives false.
        return 0;
    }
    const double whole = std::trunc(hours);
    // The cap is reached at 1000 / 200 = 5 hours and is tested before the cast, so a huge value is
    // never converted to int32_t. 3.9 hours become 3 and give 600; 7.2 become 7 and give 1000.
    return whole >= static_cast<double>(kMost / kPerHour) ? kMost : static_cast<int32_t>(whole) * kPerHour;
}

void OfflineEarningsPage::awake() {
    Instance = this;
    gameObject().setActive(false);
}

void OfflineEarningsPage::onDestroy() {
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void OfflineEarningsPage::Open(double Hours) {
    LogSystem::LogError("Hours=" + std::to_string(Hours));
    gameObject().setActive(true);
    offlineEarningcount = earningsFor(Hours);
    // A fresh opening may be claimed again, even if the previous one was paid.
    claimed_ = false;
    if (CoinsTxt) {
        CoinsTxt->text = std::to_string(offlineEarningcount);
    }
    popupmotion::setActive(CoinsBlastEffect, false);
    popupmotion::slideIn(PopUp, engine::Vec2(-1000.0f, 0.0f));
    popupmotion::setClickable(Claim, true);
    popupmotion::setClickable(ClaimDouble, true);
    popupmotion::popIn(ClaimDouble, 0.4f);
    popupmotion::popIn(Claim, 0.6f);
    if (DateController::instance) {
        DateController::instance->SetOfflineEarningLastTime();
    } else {
        LogSystem::LogWarning("OfflineEarningsPage: no date keeper; the moment is not saved");
    }
}

void OfflineEarningsPage::ClaimBtnClick() {
    // The video's callback can come after a plain claim or after the page was closed. claimed_
    // stops the first case and the active check the second, so neither pays.
    if (claimed_ || !gameObject().activeInHierarchy()) {
        return;
    }
    // Set before the coins are added, so a repeated click finds the claim already taken.
    claimed_ = true;
    popupmotion::setClickable(Claim, false);
    popupmotion::setClickable(ClaimDouble, false);
    StoreManager::ADDCOINS(offlineEarningcount);
    LogSystem::LogError("OfflineEarnings claimed=" + std::to_string(offlineEarningcount));
    if (AdManager::instance) {
        AdManager::instance->EnableParticlesCamera();
    }
    popupmotion::setActive(CoinsBlastEffect, true);
    startCoroutine(closeAfterClaim());
}

void OfflineEarningsPage::Claim_DoubleClick() {
    if (claimed_) {
        return;
    }
    // The result flag is ignored. claimed_ is left for ClaimBtnClick to set, because setting it
    // here would make that call return without paying.
    showRewardVideo(callbackWhileAlive(*this, [this](bool) { ClaimBtnClick(); }));
}

engine::Coroutine OfflineEarningsPage::closeAfterClaim() {
    co_await engine::WaitForSecondsRealtime{1.5f};
    Close();
}

void OfflineEarningsPage::Close() {
    if (AdManager::instance) {
        AdManager::instance->DisableParticlesCamera();
    }
    // Ends a pending closeAfterClaim when the page is closed by hand during the 1.5 s wait. When
    // the coroutine itself calls Close, it has no work left after this.
    stopAllCoroutines();
    gameObject().setActive(false);
}

// The operation "Open" is bound to openFor, whose float parameter matches the value
// popups::openOfflineEarnings passes.
void OfflineEarningsPage::registerType() {
    engine::Registry::instance()
        .define<OfflineEarningsPage>("OfflineEarningsPage")
        .field("PopUp", &OfflineEarningsPage::PopUp)
        .field("Claim", &OfflineEarningsPage::Claim)
        .field("ClaimDouble", &OfflineEarningsPage::ClaimDouble)
        .field("CoinsTxt", &OfflineEarningsPage::CoinsTxt)
        .field("CoinsBlastEffect", &OfflineEarningsPage::CoinsBlastEffect)
        .readOnly("offlineEarningcount", [](const OfflineEarningsPage& page) { return page.offlineEarningcount; })
        .op("Open", &OfflineEarningsPage::openFor)
        .op("ClaimBtnClick", &OfflineEarningsPage::ClaimBtnClick)
        .op("Claim_DoubleClick", &OfflineEarningsPage::Claim_DoubleClick)
        .op("Close", &OfflineEarningsPage::Close)
        .staticField("Instance", &Instance);
}

}  // namespace game
