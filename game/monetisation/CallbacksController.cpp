/*
 * Turns a finished rewarded video or a social reward into coins in StoreManager. The callback
 * reads the kind and amount from AdManager at the moment the video closes, so both must be set
 * before then; both AddCoins forms end in the same store call.
 */
#include "game/monetisation/CallbacksController.h"

#include "engine/core/Reflection.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<CallbacksController> CallbacksController::instance;

void CallbacksController::awake() { instance = this; }

void CallbacksController::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) {
        return;
    }
    // Without an AdManager the kind falls back to WelcomeGift, which lands in the default branch.
    // The Coins branch can therefore use AdManager::instance without testing it again.
    const AdManager::RewardType type =
        AdManager::instance ? AdManager::instance->VideoRewardType : AdManager::RewardType::WelcomeGift;
    switch (type) {
    case AdManager::RewardType::Coins:
        LogSystem::LogError("------ Give coins as reward");
        AddCoins(AdManager::instance->VideoRewardCoins);
        break;
    case AdManager::RewardType::DoubleCoins:
        LogSystem::LogError("----- Give Double coins as reward");
        break;
    case AdManager::RewardType::Resume:
        LogSystem::LogError("----- Resume Game play");
        break;
    default:
        break;
    }
}

void CallbacksController::AddCoins(int32_t coins) { StoreManager::ADDCOINS(coins); }

// The two unnamed numbers are dropped, so the amount alone decides what is paid.
void CallbacksController::AddCoins(int32_t coins, int32_t, int32_t) { AddCoins(coins); }

// The casts pick between the AddCoins overloads, which need distinct keys.
void CallbacksController::registerType() {
    using Plain = void (CallbacksController::*)(int32_t);
    using Described = void (CallbacksController::*)(int32_t, int32_t, int32_t);
    engine::Registry::instance()
        .define<CallbacksController>("CallbacksController")
        .op("VideoRewardCallback", &CallbacksController::VideoRewardCallback)
        .op("AddCoins", static_cast<Plain>(&CallbacksController::AddCoins))
        .op("AddCoinsDescribed", static_cast<Described>(&CallbacksController::AddCoins))
        .staticField("instance", &instance);
}

}  // namespace game
