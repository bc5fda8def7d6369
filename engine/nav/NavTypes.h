#pragma once

namespace engine {

/// Registers the navigation agent and its fields with the reflection registry. Safe to call more than once.
void registerNavTypes();

}  // namespace engine
