#pragma once
// How the player's shots meet the squad-AI agents' hit boxes. The package's hit box is reached by the names the
// game adds to it: the bool fields `IsAITeam` (an enemy-team part) and `IsCivilion` (a civilian's part, never an
// enemy), the operations `ApplyDamage(damage, force, direction, attacker, byPlayer)`, `showNotToKillAI()` and
// `ShowAiKillTimer()`; the agent's health, on the hit box's object or above it, carries the bool `Isdead`.
// Whatever is missing reads as "no enemy agent here".

#include "engine/core/Math.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game::agent {

/// The agent hit box on `object`; null when it has none.
engine::Component* hitBox(const engine::GameObject& object);

/// The hit box on `object` when it belongs to an enemy-team agent; null otherwise.
engine::Component* enemyHitBox(const engine::GameObject& object);

/// Whether the agent owning the part on `object` has died.
bool isDead(const engine::GameObject& object);

/// A shot of the player: `damage` before the part's own multiplier, pushing the part along `direction`.
void applyDamage(engine::Component& hitBox, float damage, float force, const engine::Vec3& direction);

}  // namespace game::agent
