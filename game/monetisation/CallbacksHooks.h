#pragma once
// Where the advert manager hands a rewarded video that closed with no caller waiting: the store's fallback
// receiver, reached by its class name (CallbacksController.instance, operation VideoRewardCallback). Skipped while
// that class is not part of the game.

namespace game::callbacks {

/// True when a receiver took the result.
bool videoRewardCallback(bool isRewarded);

}  // namespace game::callbacks
