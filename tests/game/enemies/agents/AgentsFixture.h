#pragma once
// The Skirmish yard with its three agent spawners, the player and the HUD, in the mode and level a test picks,
// with shorthands for the agents, their parts and hits as the player's rifle or another agent's bullet deals them.

#include <string>

#include "engine/core/GameObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
class AIHealth;
class AIHitBox;
class AIproperties;
}  // namespace game

namespace game::testing {

class AgentsFixture : public PlayerFixture {
protected:
    /// Career mode at `level`, the yard loaded and its first frame run.
    void loadCareer(int level);
    /// The yard loaded in whatever mode the statics hold, and its first frame run.
    void loadSkirmish();

    /// The agent made by spawner `index` (1 to 3).
    engine::GameObject& agentObject(int index);
    AIproperties& agent(int index);
    AIHealth& health(int index);
    /// A part of an agent by its path below the agent ("Hips/Chest/Head/NeckHead").
    AIHitBox& part(int index, const std::string& path);
    AIHitBox& head(int index) { return part(index, "Hips/Chest/Head/NeckHead"); }
    AIHitBox& chest(int index) { return part(index, "Hips/Chest"); }

    /// A shot of the player's sniper rifle at its weakest (2 x 25 before the part's multiplier).
    void playerShot(AIHitBox& hitBox, float damage = 50.0f);
    /// Player shots at the chest until the agent dies.
    void shootDead(int index);
};

}  // namespace game::testing
