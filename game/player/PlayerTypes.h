#pragma once

namespace game {

/// Registers the player classes with their fields, operations and statics.
void registerPlayerTypes();

}  // namespace game
