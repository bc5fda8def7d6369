#pragma once
// The civilians and hostages of a level, registered with the engine's types.

namespace game {

void registerCiviliansTypes();

}  // namespace game
