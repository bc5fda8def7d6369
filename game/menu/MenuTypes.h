#pragma once

namespace game {

/// Registers the menu classes with their fields, operations and statics.
void registerMenuTypes();

}  // namespace game
