/*
 * Passes a rewarded video's result to a receiver found by name at run time; a missing receiver or
 * a failed call is logged and reported as false.
 */
#include "game/monetisation/CallbacksHooks.h"

#include "engine/core/Log.h"
#include "game/common/ByName.h"

namespace game::callbacks {

bool videoRewardCallback(bool isRewarded) {
    engine::Component* receiver = byname::published("CallbacksController.instance");
    if (receiver == nullptr || !byname::call(*receiver, "VideoRewardCallback", {engine::Value(isRewarded)})) {
        engine::Log::info("rewarded video closed without a callback and no fallback receiver: nothing paid");
        return false;
    }
    return true;
}

}  // namespace game::callbacks
