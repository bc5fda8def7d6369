#pragma once

namespace game {

/// Registers the enemies classes with their fields, operations and statics.
void registerEnemiesTypes();

}  // namespace game
