#pragma once
// A yard of flat ground with the player 20 m away and three scripted soldiers inside a level group: "Guard"
// (five hide points under its container), "Sentry" close beside it, and "Far" more than 50 m from both, plus an
// alert zone. The level's target is the number of kills a test asks for.

#include <string>

#include "engine/core/GameObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {
class AIplayercontrol;
}

namespace game::testing {

class SoldierFixture : public PlayerFixture {
protected:
    /// Loads the yard and runs its first frames, with `target` kills to finish the level.
    void loadSoldierYard(int target = 5);

    AIplayercontrol& soldier(const std::string& name);
    engine::GameObject& soldierObject(const std::string& name);
    engine::Animator& animatorOf(const std::string& name);
    /// Whether the trigger is set on the soldier's animator now.
    bool triggerSet(const std::string& soldierName, const std::string& trigger);
    /// Clears every trigger of the soldier's animator, so a test sees only what comes after.
    void clearTriggers(const std::string& soldierName);
    /// Whether every ragdoll body of the soldier is kinematic.
    bool allKinematic(const std::string& name);
    bool noneKinematic(const std::string& name);
    /// Steps whole frames until `seconds` of game time have passed.
    void runFor(float seconds);
};

}  // namespace game::testing
