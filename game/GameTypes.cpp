#include "game/GameTypes.h"

#include "game/state/StateTypes.h"

namespace game {

void registerGameTypes() {
    static const bool done = [] {
        // Each subsystem adds its own registration call here.
        registerStateTypes();
        return true;
    }();
    (void)done;
}

}  // namespace game
