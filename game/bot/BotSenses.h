#pragma once
// What the bot knows of a level, read the way a player reads the screen: the enemies the mini-map shows (agents,
// scripted soldiers, gunships) with the body parts worth a shot, who a shot along a line would strike first, and
// the pick-ups lying about. It never touches what it sees.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class CollectObject;
class RifleCore;
class playercontroller;
}

namespace game::bot {

enum class TargetKind { Agent, Soldier, Gunship };

struct Target {
    TargetKind kind = TargetKind::Agent;
    engine::Ref<engine::GameObject> owner;  // the object whose death counts
    std::vector<engine::Ref<engine::GameObject>> parts;  // colliders worth a shot, the head first
};

/// Who the first thing a shot meets belongs to.
enum class Verdict {
    Enemy,    // a living enemy the rules allow the player to kill now
    Spare,    // a civilian, a hostage, an ally, the secret agent, or an enemy out of the serial order
    Nothing,  // scenery, a body already counted, or nothing at all
};

/// The living enemies of the running level that may be shot now.
std::vector<Target> enemies(const engine::World& world);

/// The object whose death a collider's object counts toward (agent, soldier, gunship, civilian), or null.
engine::GameObject* ownerOf(engine::GameObject& part);

/// What a hit on `part` would mean.
Verdict judge(engine::GameObject& part);

/// The first collider the player's shot meets from `from` toward `to` (a little past it), or null.
engine::GameObject* firstHit(const engine::Vec3& from, const engine::Vec3& to);

/// The first collider the player's shot meets along a ray, or null.
engine::GameObject* firstHitAlong(const engine::Vec3& from, const engine::Vec3& direction);

/// The pick-ups of the running level still lying about.
std::vector<CollectObject*> pickups(const engine::World& world);

/// The player, or null.
playercontroller* player();
/// The rifle in the player's hands, or null.
RifleCore* rifleInHand();
/// Whether the rifle type in hand is the sniper's.
bool holdingSniper();

/// The distance between two points across the ground.
float flatDistance(const engine::Vec3& a, const engine::Vec3& b);

}  // namespace game::bot
