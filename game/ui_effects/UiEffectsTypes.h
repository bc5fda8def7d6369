#pragma once

namespace game {

/// Registers the interface effect classes with their fields and operations.
void registerUiEffectsTypes();

}  // namespace game
