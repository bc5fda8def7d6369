#pragma once

namespace game {

/// Registers the reward pop-ups (coins added, gift box, watch-to-unlock) and the cross-promotion (menu advert,
/// exit pop-up, more-games tile, the sample test page).
void registerRewardPopUpTypes();

}  // namespace game
