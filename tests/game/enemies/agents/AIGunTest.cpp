// The agents' guns: the damage per shot to the player follows the level's band, the player-damage ray hurts the
// player only when nothing stands between, and the visible bullet from the level's pool carries the gun's damage,
// team and shooter.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "game/enemies/agents/AIGun.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/player/Poolmanager.h"
#include "game/player/playercontroller.h"
#include "squadai/Projectile.h"
#include "tests/game/enemies/agents/AgentsFixture.h"

namespace game::testing {
namespace {

// Calls the methods of an agent's gun directly, without waiting for the agent to decide to fire,
// and reads the outcome from the player's hitpoints, the bullet and the muzzle flash. A career
// level has to be loaded first, because the agents, the player and the bullet pool come from it.
// For the damage ray the helper silences the agent and sets the muzzle level with the player's
// chest, looking straight at it, so that only an added wall can change the result.
class AIGunTest : public AgentsFixture {
protected:
    /// The gun of agent 1 pointed from 10 m in front of the player at its chest.
    AIGun& gunFacingThePlayer() {
        AIGun& gun = *agent(1)._Gunscript;
        agent(1).Disableallcomponents();  // nothing of its own mind turns it away
        const engine::Vec3 chest = player().transform().position() + engine::Vec3{0.0f, 1.2f, 0.0f};
        engine::Transform& muzzle = gun.bulletSpawnPoint->transform();
        muzzle.setPosition(chest + engine::Vec3{0.0f, 0.0f, 10.0f});
        muzzle.setRotation(engine::math::lookRotation(engine::Vec3{0.0f, 0.0f, -1.0f}));
        world.stepFrames(1);
        return gun;
    }
};

TEST_F(AIGunTest, ThePlayersDamagePerShotFollowsTheLevelBand) {
    loadCareer(1);
    const AIGun& gun = *agent(1)._Gunscript;
    struct Case {
        int level;
        float damage;
    };
    // Damage rises by 0.1 every two levels, from 0.2 at levels 1 and 2 to 0.5 at level 7, and
    // stays there; 21 and 200 check that it does not grow further.
    for (const Case c : {Case{1, 0.2f}, Case{2, 0.2f}, Case{3, 0.3f}, Case{4, 0.3f}, Case{5, 0.4f}, Case{6, 0.4f},
                         Case{7, 0.5f}, Case{21, 0.5f}, Case{200, 0.5f}}) {
        EXPECT_EQ(gun.playerDamageForLevel(c.level), c.damage) << "level " << c.level;
    }
    // Loading level 1 has already set the gun's own value from the band. Applydamagevalue is
    // separate: it is what the visible bullet carries.
    EXPECT_EQ(gun.damageVal, 0.2f);
    EXPECT_EQ(gun.Applydamagevalue, 5.0f);
    EXPECT_EQ(gun.friendlyTag, "HitBox");
    EXPECT_FALSE(gun.checkForFriendlyFire);
}

TEST_F(AIGunTest, AShotHurtsThePlayerByTheLevelsDamageUnlessSomethingStandsBetween) {
    loadCareer(5);
    AIGun& gun = gunFacingThePlayer();
    const float before = player().hitpoints;
    // Left at its defaults, since the line of fire is set by the muzzle the helper placed.
    squadai::ShotInfo shot;
    gun.onShot(shot);
    EXPECT_FLOAT_EQ(player().hitpoints, before - 0.4f);

    engine::GameObject& wall = world.createObject("Wall");
    // Halfway along the 10 m line and at chest height, so the ray meets the wall before the
    // player.
    wall.transform().setPosition(player().transform().position() + engine::Vec3{0.0f, 1.2f, 5.0f});
    wall.transform().setLocalScale(engine::Vec3{4.0f, 4.0f, 0.3f});
    wall.addComponent<engine::BoxCollider>();
    world.stepFrames(1);
    gun.onShot(shot);
    // The same figure as after the first shot: had the ray passed, the loss would be 0.8.
    EXPECT_FLOAT_EQ(player().hitpoints, before - 0.4f);
}

TEST_F(AIGunTest, TheBulletComesFromThePoolCarryingTheGunsDamageTeamAndShooter) {
    loadCareer(5);
    AIGun& gun = *agent(2)._Gunscript;
    // Differs from the default of 5, so the check below proves that the bullet takes the gun's
    // current value.
    gun.Applydamagevalue = 7.0f;
    squadai::ShotInfo shot;
    shot.origin = engine::Vec3{1.0f, 1.5f, 2.0f};
    shot.direction = engine::Vec3{1.0f, 0.0f, 0.0f};
    engine::GameObject* bullet = gun.spawnProjectile(shot);
    ASSERT_NE(bullet, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and lets the pool add a suffix.
    EXPECT_EQ(bullet->name().rfind("AgentBullet", 0), 0u) << bullet->name();
    const auto& flight = *bullet->getComponent<squadai::Projectile>();
    EXPECT_TRUE(flight.flying());
    EXPECT_EQ(flight.damage, 7.0f);
    EXPECT_EQ(flight.teamID, 1);
    EXPECT_EQ(flight.shooter.get(), &agentObject(2));
    EXPECT_NEAR(engine::math::distance(bullet->transform().position(), shot.origin), 0.0f, 1e-4f);
    // For two unit vectors a product of 1 means the same direction, so the bullet's nose points
    // along the shot.
    EXPECT_NEAR(engine::math::dot(bullet->transform().forward(), shot.direction), 1.0f, 1e-4f);

    gun.showMuzzleFlash();
    const engine::GameObject* flash = gun.flashPoint->findChild("MuzzleFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf());
}

}  // namespace
}  // namespace game::testing
