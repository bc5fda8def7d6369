#pragma once
// The game's own console commands, beside the engine's. The executable adds them once the engine's are in;
// each subsystem's commands join here, so that the console's command list (and its help) shows them all.

namespace engine {
class Console;
}

namespace game {

/// Adds every game command: `aim PATH` (player/AimCommand).
void addGameCommands(engine::Console& console);

}  // namespace game
