#include "game/GameTypes.h"

namespace game {

void registerGameTypes() {
    static const bool done = [] {
        // Each subsystem adds its own registration call here.
        return true;
    }();
    (void)done;
}

}  // namespace game
