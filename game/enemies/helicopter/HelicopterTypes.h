#pragma once
// Registers the gunship's classes with the reflection registry.

namespace game {

void registerHelicopterTypes();

}  // namespace game
