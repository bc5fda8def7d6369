#pragma once
// The gun shop, the store and the settings page are reached by the names their own components answer to:
// "Open" and "Close". A page object that is not assigned, or not built into the scene, is skipped.

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game::menupages {

void open(const engine::Ref<engine::GameObject>& page);
void close(const engine::Ref<engine::GameObject>& page);

}  // namespace game::menupages
