#pragma once
// A small walled yard with physics, and builders for the agents, the player's record, walls, cover points and
// the bullet and flash pools the tests place in it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "squadai/AgentGun.h"
#include "squadai/AgentHealth.h"
#include "squadai/AimController.h"
#include "squadai/BehaviourController.h"
#include "squadai/CoverFinder.h"
#include "squadai/CoverPoint.h"
#include "squadai/HitBox.h"
#include "squadai/ObjectPool.h"
#include "squadai/SquadController.h"
#include "squadai/TargetRecord.h"

namespace squadai::test {

/// A gun that counts its shot hook, as the game's player-damage ray would run.
class CountingGun : public AgentGun {
public:
    int32_t hookRuns = 0;
    void onShot(const ShotInfo& shot) override {
        ++hookRuns;
        lastShot = shot;
    }
    ShotInfo lastShot;
};

/// One agent's parts, as the builder made them.
struct Agent {
    engine::GameObject* root = nullptr;
    TargetRecord* record = nullptr;
    BehaviourController* mind = nullptr;
    CoverFinder* coverFinder = nullptr;
    AgentHealth* health = nullptr;
    AimController* aim = nullptr;
    CountingGun* gun = nullptr;
    HitBox* bodyBox = nullptr;
    HitBox* headBox = nullptr;
    engine::Vec3 position() const;
};

/// Team IDs as the game uses them: the enemy side 1, the player and allies 2.
enum class Side { Enemy, Ally };

class SquadTest : public ::testing::Test {
protected:
    SquadTest();
    ~SquadTest() override;

    /// A box of level geometry.
    engine::GameObject& wall(const std::string& name, const engine::Vec3& position, const engine::Vec3& size);
    /// The player's record (team 2, not looking) on a capsule standing at `position`.
    TargetRecord& player(const engine::Vec3& position);
    /// A full agent standing at `position`, facing +Z, with its gun fed from the shared bullet pool.
    Agent agent(const std::string& name, const engine::Vec3& position, Side side);
    CoverPoint& coverPoint(const engine::Vec3& position);

    /// Runs `seconds` of fixed frames.
    void run(float seconds) { world.stepSeconds(seconds); }

    engine::World world;
    engine::Physics* physics = nullptr;
    SquadController* controller = nullptr;
    ObjectPool* bullets = nullptr;
    ObjectPool* flashes = nullptr;
};

}  // namespace squadai::test
