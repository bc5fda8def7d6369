#pragma once
// The fallback receiver of rewarded videos (a video that closed with no caller waiting) and the place where
// social rewards pay coins.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CallbacksController : public engine::Component {
public:
    static engine::Ref<CallbacksController> instance;

    void awake() override;

    /// Pays by AdManager.VideoRewardType, and only for a video that reached its reward point.
    void VideoRewardCallback(bool isRewarded);
    void AddCoins(int32_t coins);
    /// As AddCoins(coins); the description and reward kind say only what the coins were for.
    void AddCoins(int32_t coins, int32_t rewardDescType, int32_t rewardType);

    static void registerType();
};

}  // namespace game
