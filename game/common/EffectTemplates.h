#pragma once
// Object templates of the rifle and its shots (cartridge cases, impact marks, blood, pooled bullets) are prefabs
// under content/prefabs/, named in the scene. These helpers make copies of them and reuse pooled ones.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

/// The rotation that turns the up axis onto `normal`: an impact effect stands out of the surface it hit.
engine::Quat upAlong(const engine::Vec3& normal);

/// A copy of the template `prefab` placed at `position` and `rotation`, then activated or left inactive. Null when
/// no template is named, the world has no scene manager, or the prefab does not load (the loader logs why).
engine::GameObject* cloneTemplate(std::string_view prefab, const engine::Vec3& position, const engine::Quat& rotation,
                                  bool active);
/// The same where the template itself stands.
engine::GameObject* cloneTemplate(std::string_view prefab, bool active);

/// The first inactive object of a pool; null when every one is in use. Objects destroyed meanwhile leave the pool.
engine::GameObject* firstInactive(std::vector<engine::Ref<engine::GameObject>>& pool);

/// Drops pooled objects that have been destroyed, so that the pool can make new ones in their place.
void pruneDestroyed(std::vector<engine::Ref<engine::GameObject>>& pool);

/// A copy of `prefab` for a pool of at most `maxCopies` (cartridge cases): a new one while the pool is short,
/// else its first inactive one, stopped and put back at `at` and activated; null when all are in use.
engine::GameObject* nextPooledCopy(std::vector<engine::Ref<engine::GameObject>>& pool, std::string_view prefab,
                                   const engine::Transform& at, int maxCopies);

}  // namespace game
