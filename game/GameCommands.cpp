#include "game/GameCommands.h"

#include "game/player/AimCommand.h"

namespace game {

void addGameCommands(engine::Console& console) {
    // Each subsystem adds its commands here.
    addAimCommand(console);
}

}  // namespace game
