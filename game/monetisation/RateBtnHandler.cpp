/*
 * Keeps a button's clickable state in step with whether the player has rated. The saved flag, read
 * in start, covers ratings made earlier, and a subscription to RatePage covers those made while
 * the button is enabled. A click goes to AdManager, which is asked for the prompt.
 */
#include "game/monetisation/RateBtnHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/RatePage.h"
#include "game/state/SavedData.h"

namespace game {

void RateBtnHandler::onEnable() {
    // The listener captures this, so it has to be removed in onDisable before the component goes
    // away.
    subscription_ = RatePage::subscribeRateSuccess([this] { SuccessCallBack(); });
}

void RateBtnHandler::onDisable() {
    RatePage::unsubscribeRateSuccess(subscription_);
    // Identifiers from RatePage begin at 1, which leaves 0 free to mean no subscription.
    subscription_ = 0;
}

void RateBtnHandler::start() {
    // A missing key reads as "false". Once rated, the button gets no click listener at all.
    if (saved::getString(RatePage::kRatedKey, "false") == "true") {
        setClickable(false);
        return;
    }
    setClickable(true);
    // The zero test keeps a second listener from being added, which would ask for the prompt twice
    // per click.
    if (auto* button = gameObject().getComponent<engine::Button>(); button != nullptr && clickListener_ == 0) {
        clickListener_ = button->onClick.addListener([this] { RateClicked(); });
    }
}

void RateBtnHandler::RateClicked() {
    if (AdManager::instance) {
        AdManager::instance->ShowRatePopUp();
    }
}

void RateBtnHandler::SuccessCallBack() {
    LogSystem::Log("---- Rate success");
    setClickable(false);
}

void RateBtnHandler::FailCallBack() {
    LogSystem::Log("---- Rate fail");
    setClickable(true);
}

void RateBtnHandler::setClickable(bool clickable) {
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        button->setInteractable(clickable);
    }
}

void RateBtnHandler::registerType() {
    engine::Registry::instance()
        .define<RateBtnHandler>("RateBtnHandler")
        .op("RateClicked", &RateBtnHandler::RateClicked)
        .op("SuccessCallBack", &RateBtnHandler::SuccessCallBack)
        .op("FailCallBack", &RateBtnHandler::FailCallBack);
}

}  // namespace game
