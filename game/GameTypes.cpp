#include "game/GameTypes.h"

#include "game/player/PracticeTarget.h"

namespace game {

void registerGameTypes() {
    static const bool done = [] {
        // Each subsystem adds its own registration call here.
        registerPracticeTarget();
        return true;
    }();
    (void)done;
}

}  // namespace game
