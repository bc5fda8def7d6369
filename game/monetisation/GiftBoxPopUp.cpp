/*
 * Offers a gift for a watched video: Open shows the hidden box, ContinueBtnClick starts the video,
 * and a rewarded ending leads to giftWatched, which draws an amount and hands it to
 * CoinsAddedPopUp. The object's active state is the only record of whether the offer still stands.
 * No coin balance is changed here.
 */
#include "game/monetisation/GiftBoxPopUp.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/CoinsAddedPopUp.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PopUpMotion.h"

namespace game {

engine::Ref<GiftBoxPopUp> GiftBoxPopUp::instance;

void GiftBoxPopUp::awake() {
    instance = this;
    // Hidden only after `instance` is set, so other code can reach the box and call Open while it
    // is inactive.
    gameObject().setActive(false);
}

void GiftBoxPopUp::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void GiftBoxPopUp::Open() {
    LogSystem::LogError("----------- welcomegift open");
    gameObject().setActive(true);
    popupmotion::slideIn(PopUp, engine::Vec2(0.0f, 1000.0f));
    popupmotion::popIn(NoThanksBtn, 1.5f);
}

void GiftBoxPopUp::ContinueBtnClick() {
    // A click that arrives while the box is hidden must not start a video.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    showRewardVideo(callbackWhileAlive(*this, [this](bool rewarded) {
        // The answer comes later, so the box is checked again: if it was closed in the meantime,
        // no gift is drawn.
        if (rewarded && gameObject().activeInHierarchy()) {
            giftWatched();
        }
    }));
}

void GiftBoxPopUp::giftWatched() {
    LogSystem::LogError("------ GiftBox Watched video successfully");
    // Closing comes first, so the box goes away even when nothing can be paid, and a repeated
    // answer finds it inactive and pays nothing more.
    Close();
    const AdManager* ads = AdManager::instance.get();
    if (ads == nullptr || ads->GiftBoxCoinsList.empty()) {
        LogSystem::LogError("GiftBox: no gift amounts configured, nothing paid");
        return;
    }
    const auto& amounts = ads->GiftBoxCoinsList;
    // The empty list was turned away above, so there is at least one index to draw. With three
    // amounts the pick has to be 0, 1 or 2.
    const int32_t pick = engine::Random::range(0, static_cast<int32_t>(amounts.size()));
    // A negative configured amount is raised to 0, so -50 opens the pop-up with 0 coins instead of
    // taking coins away.
    const int32_t coins = std::clamp<int32_t>(amounts[static_cast<size_t>(pick)], 0, std::numeric_limits<int32_t>::max());
    if (!CoinsAddedPopUp::instance) {
        LogSystem::LogError("GiftBox: no coins-added pop-up, " + std::to_string(coins) + " coins not offered");
        return;
    }
    CoinsAddedPopUp::instance->Open(coins, AdManager::RewardDescType::Gift);
}

void GiftBoxPopUp::NoThanksBtnClick() { Close(); }

void GiftBoxPopUp::Close() { gameObject().setActive(false); }

void GiftBoxPopUp::registerType() {
    engine::Registry::instance()
        .define<GiftBoxPopUp>("GiftBoxPopUp")
        .field("PopUp", &GiftBoxPopUp::PopUp)
        .field("ContinueBtn", &GiftBoxPopUp::ContinueBtn)
        .field("NoThanksBtn", &GiftBoxPopUp::NoThanksBtn)
        .op("Open", &GiftBoxPopUp::Open)
        .op("ContinueBtnClick", &GiftBoxPopUp::ContinueBtnClick)
        .op("NoThanksBtnClick", &GiftBoxPopUp::NoThanksBtnClick)
        .op("Close", &GiftBoxPopUp::Close)
        .staticField("instance", &instance);
}

}  // namespace game
