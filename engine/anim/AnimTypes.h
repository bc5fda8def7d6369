#pragma once

namespace engine {

/// Registers Animation, Animator and CharacterPose with the reflection registry. Safe to call more than once.
void registerAnimTypes();

}  // namespace engine
