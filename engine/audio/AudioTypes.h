#pragma once

namespace engine {

/// Registers AudioSource and AudioListener with the reflection registry. Safe to call more than once.
void registerAudioTypes();

}  // namespace engine
