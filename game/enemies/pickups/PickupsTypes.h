#pragma once
// The pick-ups, explosives and scenery helpers of a level, registered with the engine's types.

namespace game {

void registerPickupsTypes();

}  // namespace game
