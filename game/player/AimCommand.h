#pragma once
// The console's `aim PATH`: turns the player's look so that the rifle in hand points at an object (a head, a hit
// box, a target) and steps frames until the look has settled there, so that a script can shoot what it names.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Console;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

class CameraControllesAssaults;

/// Where `aim` points at an object: the centre of its collider when it has one, else its position.
engine::Vec3 aimPointOf(const engine::GameObject& target);

/// The object whose position and forward axis the shot follows: the aiming camera of the active rifle's shot
/// component (or the component itself when it has none), or the look camera with no rifle.
const engine::Transform& shotOrigin(const CameraControllesAssaults& look);

/// By how much (yaw, upward pitch, in degrees) the shot of the rifle in hand misses `point` now.
engine::Vec2 missBy(const CameraControllesAssaults& look, const engine::Vec3& point);

/// Turns the player's look camera until the shot ray of the rifle in hand (or the camera's view, with no rifle)
/// points at `target` (followed as it moves), stepping frames for at most `seconds` of game time. False with the
/// reason in `error` when there is no look camera, the look is frozen (paused, or the controls hidden), the target
/// is destroyed meanwhile, or the look did not settle in time.
bool aimAt(engine::World& world, const engine::Ref<engine::GameObject>& target, float seconds, std::string& error);

/// Adds `aim PATH` to the console.
void addAimCommand(engine::Console& console);

}  // namespace game
