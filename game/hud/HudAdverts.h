#pragma once
// How the HUD reaches the advert orchestrator: the page and action reports that choose interstitials and
// pop-ups, and the rewarded videos of the result pages. Reports are skipped when there is no orchestrator; a
// video offer without one (or without a video to show) says so on screen and never pays.

#include <cstdint>
#include <functional>

#include "game/monetisation/AdManager.h"

namespace game {

class UIcontrol;

namespace hudads {

void runAction(AdManager::Actiontype action);
void runPage(AdManager::PageType page, int32_t level, int32_t score);

/// Offers a rewarded video. `onRewarded` runs only when the video reached its reward point and the HUD that
/// offered it is still there; a skipped or closed video changes nothing.
void offerRewardVideo(UIcontrol& hud, std::function<void(UIcontrol&)> onRewarded);

}  // namespace hudads
}  // namespace game
