#include "game/GameTypes.h"

#include "game/enemies/EnemiesTypes.h"
#include "game/hud/HudTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/state/StateTypes.h"
#include "game/ui_effects/UiEffectsTypes.h"
#include "squadai/SquadTypes.h"

namespace game {

void registerGameTypes() {
    static const bool done = [] {
        // Each subsystem adds its own registration call here; the squad-AI package's components come first,
        // so that the game's agent classes can name them as their bases.
        squadai::registerSquadTypes();
        registerStateTypes();
        registerPlayerTypes();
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
