#pragma once

namespace engine {

/// Registers the physics components and their fields with the reflection registry. Safe to call more than once.
void registerPhysicsTypes();

}  // namespace engine
