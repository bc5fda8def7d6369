// Bursts, reloads, the per-shot hook, the freeze switch, and who fires at the player.

#include "SquadFixture.h"
#include "engine/core/Transform.h"
#include "squadai/Projectile.h"

namespace squadai::test {
namespace {

using GunTest = SquadTest;

// A gun that has its target in front and nothing else to do fires whole bursts, reloads when the clip is dry
// and goes on. Fixed timings make the counts exact.
TEST_F(GunTest, BurstsAndReloadsFollowTheClipAndTimings) {
    struct Case {
        const char* label;
        int32_t burst;
        int32_t clip;
        float seconds;
        int32_t shots;
        int32_t bursts;
        int32_t reloads;
        int32_t ammoLeft;
    };
    // Shots 0.1 s apart, 0.5 s between bursts, 1 s to reload.
    const Case cases[] = {
        // burst of 3 takes 0.2 s, then 0.5 s pause: bursts start at 0, 0.7, 1.4, ...
        {"one burst", 3, 30, 0.35f, 3, 1, 0, 27},
        {"two bursts", 3, 30, 1.05f, 6, 2, 0, 24},
        // clip of 4: burst 1 fires 3, burst 2 fires the last round and reloads (1 s), then fires again
        {"a dry clip reloads", 3, 4, 1.0f, 4, 2, 1, 0},
        {"after the reload it fires again", 3, 4, 2.2f, 7, 3, 1, 1},
    };
    TargetRecord& target = player({0, 0, 15});
    (void)target;
    float x = 0.0f;
    std::vector<Agent> agents;
    for (const Case& c : cases) {
        Agent a = agent("Gunner", {x, 0, 0}, Side::Enemy);
        a.mind->setEnabled(false);
        a.aim->setEnabled(false);
        a.gun->minBurstShots = a.gun->maxBurstShots = c.burst;
        a.gun->clipSize = c.clip;
        a.gun->timeBetweenShots = 0.1f;
        a.gun->minTimeBetweenBursts = a.gun->maxTimeBetweenBursts = 0.5f;
        a.gun->reloadTime = 1.0f;
        agents.push_back(a);
        x += 2.0f;
    }
    world.stepFrames(1);  // every gun wakes (a full clip) before it is given its target
    for (Agent& a : agents) {
        a.gun->setTarget(&target);
    }
    float elapsed = 0.0f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        // All guns started together; run on to this case's time and read its own gun.
        run(c.seconds - elapsed);
        elapsed = c.seconds;
        const CountingGun& gun = *agents[i].gun;
        EXPECT_EQ(gun.shotsFired(), c.shots);
        EXPECT_EQ(gun.burstsStarted(), c.bursts);
        EXPECT_EQ(gun.reloadsStarted(), c.reloads);
        EXPECT_EQ(gun.ammo(), c.ammoLeft);
    }
}

// The hook runs once per shot, before the bullet leaves, with the barrel turned along the shot; the bullet
// carries the gun's damage, team and shooter.
TEST_F(GunTest, EachShotRunsTheHookOnceAndSendsABulletCarryingDamageTeamAndShooter) {
    TargetRecord& target = player({3, 0, 20});
    Agent a = agent("Gunner", {0, 0, 0}, Side::Enemy);
    a.gun->damagePerBullet = 7.0f;
    run(3.0f);
    ASSERT_GT(a.gun->shotsFired(), 3);
    EXPECT_EQ(a.gun->hookRuns, a.gun->shotsFired());
    const engine::Vec3 toTarget = engine::math::normalized(target.aimPosition() - a.gun->lastShot.origin);
    EXPECT_GT(engine::math::dot(a.gun->lastShot.direction, toTarget), 0.999f);
    EXPECT_GT(engine::math::dot(a.gun->muzzleForward(), a.gun->lastShot.direction), 0.999f)
        << "a ray along the spawn point's forward follows the shot";
    EXPECT_EQ(a.gun->lastShot.target, &target.gameObject());
    const Projectile* bullet = nullptr;
    for (const auto& item : bullets->gameObject().world().findAll("BulletsItem")) {
        if (const Projectile* p = item->getComponent<Projectile>(); p != nullptr && p->shooter) {
            bullet = p;
        }
    }
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->damage, 7.0f);
    EXPECT_EQ(bullet->teamID, 1);
    EXPECT_EQ(bullet->shooter.get(), a.root);
}

// Enemies fire at the player; allies, of the player's own team, never do.
TEST_F(GunTest, EnemiesShootThePlayerAndAlliesDoNot) {
    TargetRecord& target = player({0, 0, 15});
    // A wall keeps the two agents out of each other's sight: the player is the only one about.
    wall("Between", {0, 1.5f, 1}, {0.5f, 3, 4});
    Agent enemy = agent("Enemy", {-3, 0, 0}, Side::Enemy);
    Agent ally = agent("Ally", {3, 0, 0}, Side::Ally);
    run(3.0f);
    EXPECT_TRUE(enemy.record->sees(target));
    EXPECT_GT(enemy.gun->shotsFired(), 0);
    EXPECT_EQ(enemy.mind->target(), &target);
    EXPECT_FALSE(ally.record->sees(target));
    EXPECT_EQ(ally.gun->shotsFired(), 0);
}

// While the freeze switch reads true no agent walks and none starts a burst; they take up where they were.
TEST_F(GunTest, TheFreezeSwitchStopsWalkingAndNewBursts) {
    bool flyOver = true;
    SquadController::frozenWhen = [&flyOver] { return flyOver; };
    TargetRecord& target = player({0, 0, 20});
    Agent gunner = agent("Gunner", {0, 0, 0}, Side::Enemy);
    Agent walker = agent("Walker", {40, 0, 0}, Side::Enemy);
    walker.mind->idleBehaviour = IdleBehaviour::Wander;
    run(3.0f);
    EXPECT_EQ(gunner.gun->burstsStarted(), 0);
    EXPECT_EQ(gunner.gun->shotsFired(), 0);
    EXPECT_EQ(walker.position(), engine::Vec3(40, 0, 0));
    EXPECT_EQ(gunner.position(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(gunner.record->sees(target)) << "frozen agents still notice";
    flyOver = false;
    run(3.0f);
    EXPECT_GT(gunner.gun->burstsStarted(), 0);
    EXPECT_GT(engine::math::distance(walker.position(), engine::Vec3(40, 0, 0)), 0.5f);
    // The console's switch does the same.
    SquadController::Frozen = true;
    const int32_t bursts = gunner.gun->burstsStarted();
    run(0.1f);
    const engine::Vec3 at = walker.position();
    run(3.0f);
    EXPECT_EQ(walker.position(), at);
    EXPECT_LE(gunner.gun->burstsStarted(), bursts + 1) << "at most the burst already due";
    const int32_t frozenBursts = gunner.gun->burstsStarted();
    run(3.0f);
    EXPECT_EQ(gunner.gun->burstsStarted(), frozenBursts);
}

}  // namespace
}  // namespace squadai::test
