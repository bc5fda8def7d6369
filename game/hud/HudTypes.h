#pragma once

namespace game {

/// Registers the hud classes with their fields, operations and statics.
void registerHudTypes();

}  // namespace game
