#include "game/GameTypes.h"

#include "game/enemies/EnemiesTypes.h"
#include "game/hud/HudTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/player/PracticeTarget.h"
#include "game/state/StateTypes.h"
#include "game/ui_effects/UiEffectsTypes.h"

namespace game {

void registerGameTypes() {
    static const bool done = [] {
        // Each subsystem adds its own registration call here.
        registerStateTypes();
        registerPlayerTypes();
        registerPracticeTarget();
        registerEnemiesTypes();
        registerHudTypes();
        registerMenuTypes();
        registerMonetisationTypes();
        registerUiEffectsTypes();
        return true;
    }();
    (void)done;
}

}  // namespace game
