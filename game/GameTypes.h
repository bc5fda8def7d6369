#pragma once

namespace game {

/// Registers every game class with the engine's reflection registry: components with their fields and
/// operations, classes with their statics and initial values. Call once at start-up, before any static changes.
void registerGameTypes();

}  // namespace game
