/*
 * Pays a gift once per page object and then hands over to the first scene. Open only shows the
 * page; a claim takes the amount from the advert manager, pays it through the callbacks controller
 * or straight into the store, and ends in Close, which starts the scene load. Closing without a
 * claim takes the same way out, so the launch goes on unpaid.
 */
#include "game/monetisation/WelcomeGiftPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/CallbacksController.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<WelcomeGiftPage> WelcomeGiftPage::instance;

void WelcomeGiftPage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void WelcomeGiftPage::onDestroy() {
    // Does not clear the reference if another page holds it by now.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void WelcomeGiftPage::Open() {
    LogSystem::LogError("----------- welcomegift open");
    gameObject().setActive(true);
    popupmotion::slideIn(PopUp, engine::Vec2(0.0f, 1000.0f));
}

void WelcomeGiftPage::claimBtnClick() {
    if (paid_) {
        return;
    }
    // Set before the coins are added, so a second click arriving during the payment is turned
    // away.
    paid_ = true;
    // With no manager the reward is 0, and the claim still closes the page.
    const int32_t reward = AdManager::instance ? AdManager::instance->WelcomeGiftReward : 0;
    const auto welcome = static_cast<int32_t>(AdManager::RewardType::WelcomeGift);
    const auto described = static_cast<int32_t>(AdManager::RewardDescType::WelcomeGift);
    if (CallbacksController::instance) {
        CallbacksController::instance->AddCoins(reward, described, welcome);
    } else {
        // Without the controller the coins are still added, but the two type numbers have nowhere
        // to go.
        StoreManager::ADDCOINS(reward);
    }
    popupmotion::setClickable(ClaimBtn, false);
    Close();
}

void WelcomeGiftPage::Close() {
    gameObject().setActive(false);
    if (AdManager::instance) {
        AdManager::instance->LoadFirstScene();
    }
}

void WelcomeGiftPage::registerType() {
    engine::Registry::instance()
        .define<WelcomeGiftPage>("WelcomeGiftPage")
        .field("PopUp", &WelcomeGiftPage::PopUp)
        .field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
        .field("Desc", &WelcomeGiftPage::Desc)
        .op("Open", &WelcomeGiftPage::Open)
        .op("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
        .op("Close", &WelcomeGiftPage::Close)
        .staticField("instance", &instance);
}

}  // namespace game
