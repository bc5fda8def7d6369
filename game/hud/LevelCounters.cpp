/*
 * Updates the HUD's static counters, which go on counting when no HUD exists.
 */
#include "game/hud/LevelCounters.h"

#include "game/hud/UIcontrol.h"

namespace game::counters {

void addBonusCoins(int32_t coins) {
    UIcontrol* hud = UIcontrol::Obj.get();
    if (hud != nullptr) {
        hud->ShowBonusCoins(coins);
    }
    // Raised between the two HUD calls, so that the second one finds the new total.
    UIcontrol::TotalBonusCoins += coins;
    if (hud != nullptr) {
        hud->ShowBonusCoinsEarned();
    }
}

bool countKill() {
    ++UIcontrol::Noofenemieskilled;
    return UIcontrol::Noofenemieskilled == UIcontrol::Leveltarget;
}

}  // namespace game::counters
