#include "game/hud/HudAdverts.h"

#include <utility>

#include "game/hud/UIcontrol.h"

namespace game::hudads {

void runAction(AdManager::Actiontype action) {
    if (AdManager* ads = AdManager::instance.get()) {
        ads->RunActions(action);
    }
}

void runPage(AdManager::PageType page, int32_t level, int32_t score) {
    if (AdManager* ads = AdManager::instance.get()) {
        ads->RunActions(page, level, score);
    }
}

void offerRewardVideo(UIcontrol& hud, std::function<void(UIcontrol&)> onRewarded) {
    // The callback holds the HUD weakly: a video that closes after the level was left pays nothing.
    showRewardVideo(callbackWhileAlive(hud, [&hud, onRewarded = std::move(onRewarded)](bool isRewarded) {
        if (isRewarded) {
            onRewarded(hud);
        }
    }));
}

}  // namespace game::hudads
