#pragma once
// What the pick-ups ask of the level's manager and its objective, which are reached by the names their own
// classes give them: `LevelTargetController._Instance` with the flags `IsBombDefused` and `IsCivilionSaved`,
// `GameManager._Instance` with `CheckLevelFinish()`, the delayed `HideTargetHelpObj` and the templates it names
// (`HealthPrefab`, `AmmoPrefab`, `HealthCollectEffect`, `AmmoCollectEffect`, `GunCollectEffect`). Each request is
// skipped when the level has no such object or the object does not answer to that name; the manager's own
// completion goes through the HUD's one end latch, so two objective pick-ups close together pay once.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::levelgoals {

/// Marks an objective of the running level met ("IsBombDefused", "IsCivilionSaved"); false without an
/// objective controller that has the flag.
bool markMet(std::string_view flag);

/// Whether an objective flag of the running level is set; false without an objective controller.
bool isMet(std::string_view flag);

/// The level manager checks whether the level is won now.
void checkLevelFinish();

/// The level manager hides the objective banner `delay` seconds from now.
void hideTargetHelpAfter(float delay);

/// The prefab a template field of the level manager names; empty without a manager or a name.
std::string templateName(std::string_view field);

/// An active copy of the template the level manager names in `field`, placed at `at`; null without one.
engine::GameObject* cloneTemplateAt(std::string_view field, const engine::Transform& at);

}  // namespace game::levelgoals
