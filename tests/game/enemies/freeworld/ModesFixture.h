#pragma once
// A walled yard (content/scenes/ModesTest.json) with the player, the HUD and a level set-up holding a free-world
// group of eight spawners, a challenge level of three waves of two spawners, and a challenge level without waves.
// Shorthands load it in a mode and kill agents as the player's rifle does.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
class AIHealth;
class FreeWorld;
class FreeWorldTargetPage;
}  // namespace game

namespace game::testing {

class ModesFixture : public PlayerFixture {
protected:
    /// Challenge mode at `level`; the yard loaded and its first frame run.
    void loadChallenge(int level);
    /// Free-world mode; the yard loaded and its first frame run, the objective page showing.
    void loadFreeWorld();

    FreeWorldTargetPage& page();
    FreeWorld& freeWorld();
    /// The live agents made by the spawners under `path`, in the order of their serial numbers.
    std::vector<AIHealth*> agentsUnder(const std::string& path);
    /// Player shots at the agent's chest until it dies.
    void shootDead(AIHealth& agent);
    /// The HUD's kill counter.
    std::string counter();

    static constexpr const char* kPool = "LevelSetup/FreeWorld/Pool";
    static constexpr const char* kWaves = "LevelSetup/Level1_Challenge";
};

}  // namespace game::testing
