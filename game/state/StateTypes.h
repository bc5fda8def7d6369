#pragma once

namespace game {

/// Registers the progress store and the selection state of the game (statics with their initial values,
/// components with their fields and operations).
void registerStateTypes();

}  // namespace game
