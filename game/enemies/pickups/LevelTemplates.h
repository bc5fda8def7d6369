#pragma once
// The level manager names the templates of the level's pick-ups and their effects (`HealthPrefab`,
// `AmmoPrefab`, `HealthCollectEffect`, ...); this places a copy of one.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

/// An active copy of the template the running level's manager names in `field`, placed at `at`; null without a
/// manager or a name.
engine::GameObject* cloneLevelTemplate(std::string GameManager::*field, const engine::Transform& at);

}  // namespace game
