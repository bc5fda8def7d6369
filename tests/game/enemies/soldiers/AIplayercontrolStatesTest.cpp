// The soldier's states over time on the yard's navigation mesh: idling and strolling, the shooting bout, the run to
// its hide point and the crouch there, and the states a scene may place it in.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/player/playercontroller.h"
#include "tests/game/enemies/soldiers/SoldierFixture.h"

namespace game::testing {
namespace {

// Height is left out, so a difference between a soldier's own y and that of a navigation mesh
// point or hide point never counts as distance.
float horizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class AIplayercontrolStatesTest : public SoldierFixture {
protected:
    AIplayercontrol& guard() { return soldier("Guard"); }
    engine::Vec3 guardAt() { return soldierObject("Guard").transform().position(); }

    /// Steps frames until the soldier is in `state`, at most `limit` seconds; the seconds it took.
    float timeUntil(AIplayercontrol& s, AIplayerstate state, float limit) {
        // Each pass counts one frame as 1/60 s. A soldier already in the state returns 0 without
        // stepping, and one that never reaches it returns infinity, so a comparison with any
        // finite limit fails instead of passing on the time limit itself.
        float elapsed = 0.0f;
        while (s.Currentstate != state && elapsed < limit) {
            world.stepFrames(1);
            elapsed += 1.0f / 60.0f;
        }
        return s.Currentstate == state ? elapsed : std::numeric_limits<float>::infinity();
    }
};

TEST_F(AIplayercontrolStatesTest, AnIdleSoldierStrollsAfterItsIdleTimeAndIdlesAgainWhereItArrives) {
    loadSoldierYard();
    ASSERT_TRUE(guard().Currentagent->isOnNavMesh());
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Idle);
    EXPECT_LT(horizontalDistance(guard().initialpos, guardAt()), 1e-3f);
    // The loader has already run 2 frames. These 168 bring it to 170, about 2.83 s, still idle;
    // the 18 frames below end at 188, about 3.13 s, so the change has to fall between the two.
    runFor(2.8f);
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Idle);
    EXPECT_TRUE(triggerSet("Guard", "Idle1"));

    runFor(0.3f);
    ASSERT_EQ(guard().Currentstate, AIplayerstate::Walk);
    EXPECT_FLOAT_EQ(guard().Idletimervalue, 0.0f);
    // The destination is kept now because the arrival check further down needs the goal of this
    // stroll, not whatever the agent holds once it is idle again.
    const engine::Vec3 target = guard().Currentagent->destination();
    EXPECT_LE(horizontalDistance(target, guard().initialpos), 29.0f + 0.5f);
    world.stepFrames(1);
    // Speed and trigger are read one frame after the change of state, when the walking state has
    // had a frame of its own.
    EXPECT_FLOAT_EQ(guard().Currentagent->speed, guard().walkspeed);
    EXPECT_TRUE(triggerSet("Guard", "Walk"));

    // Whichever stroll points it draws, it walks there and idles when it arrives.
    const float walked = timeUntil(guard(), AIplayerstate::Idle, 40.0f);
    ASSERT_LT(walked, 40.0f);
    EXPECT_FLOAT_EQ(guard().Currentagent->speed, 0.0f);
    EXPECT_LT(horizontalDistance(guardAt(), target), 1.0f);
    world.stepFrames(1);
    const std::string clip = animatorOf("Guard").currentState();
    EXPECT_TRUE(clip == "Idle" || clip == "Idle2") << clip;
}

TEST_F(AIplayercontrolStatesTest, ASoldierThatMayNotWalkStandsThroughItsStrollUntilAlerted) {
    loadSoldierYard();
    // The flag stops the movement, not the timer: the state still changes to Walk, but with no
    // ground covered there is no arrival to end it, and 15 s later it still holds.
    guard().Iswalkable = false;
    runFor(3.2f);
    ASSERT_EQ(guard().Currentstate, AIplayerstate::Walk);
    const engine::Vec3 start = guardAt();
    runFor(15.0f);
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Walk);
    EXPECT_LT(horizontalDistance(guardAt(), start), 0.05f);
    guard().Alertplayernow();
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Shoot);
}

TEST_F(AIplayercontrolStatesTest, AShootingBoutTurnsItToThePlayerWithTheMuzzleFlashThenItRunsToItsFirstHidePoint) {
    loadSoldierYard();
    guard().Alertplayernow();
    ASSERT_EQ(guard().Currentstate, AIplayerstate::Shoot);
    // Only the first three children are read, and only the first of them is ever used.
    ASSERT_EQ(guard().Hidepoints.size(), 3u);
    const engine::Vec3 hide = object("Level1/GuardHides/Hide1").transform().position();
    EXPECT_LT(glm::distance(guard().Hidepoints[0], hide), 1e-4f);

    runFor(1.0f);
    EXPECT_TRUE(guard().Shootnow);
    EXPECT_TRUE(guard().Isshooting);
    EXPECT_TRUE(guard().Shootparticles->activeSelf());
    EXPECT_TRUE(guard().Shootparticles->getComponent<engine::AudioSource>()->isPlaying());  // the bursts are heard
    EXPECT_TRUE(triggerSet("Guard", "Shoot1"));
    const engine::Vec3 toPlayer = player().transform().position() - guardAt();
    const engine::Vec3 facing = soldierObject("Guard").transform().forward();
    // Both vectors are flattened to y = 0, so only the turn about the vertical is compared, not
    // the pitch. A dot product of 0.99 allows about 8 degrees.
    EXPECT_GT(glm::dot(glm::normalize(engine::Vec3(toPlayer.x, 0, toPlayer.z)),
                       glm::normalize(engine::Vec3(facing.x, 0, facing.z))), 0.99f);

    // Emptying the log here means the messages looked for below must come from the end of this
    // bout and from the hiding after it.
    engine::Log::clearCaptured();
    const float bout = timeUntil(guard(), AIplayerstate::Hide, 10.0f);
    // The bout began before the 1 s already run above, so that second is added back before
    // comparing with Shoottime.
    EXPECT_NEAR(bout + 1.0f, guard().Shoottime, 0.05f);
    EXPECT_TRUE(engine::Log::contains("Shooting stopped..."));
    EXPECT_FALSE(guard().Shootnow);
    EXPECT_FALSE(guard().Shootparticles->activeSelf());
    EXPECT_FALSE(guard().Shootparticles->getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_LT(glm::distance(guard().Gunobj->transform().position(), guard().Normalpositionobj->transform().position()),
              0.05f);

    // Half a second in, the soldier is still on its way and its run speed can be read; the 3 s
    // after that are enough to arrive, where the speed drops to 0 while the state stays Hide.
    runFor(0.5f);
    EXPECT_FLOAT_EQ(guard().Currentagent->speed, AIplayercontrol::kHideRunSpeed);
    EXPECT_TRUE(triggerSet("Guard", "Run"));
    runFor(3.0f);
    EXPECT_LT(horizontalDistance(guardAt(), hide), 1.0f);
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Hide);
    EXPECT_TRUE(triggerSet("Guard", "Standtosit"));
    EXPECT_TRUE(engine::Log::contains("Hide now..."));
    EXPECT_FLOAT_EQ(guard().Currentagent->speed, 0.0f);
}

TEST_F(AIplayercontrolStatesTest, AfterItsTimeCrouchedAtTheHidePointItShootsAgainFromTheAimingPose) {
    loadSoldierYard();
    guard().Alertplayernow();
    ASSERT_LT(timeUntil(guard(), AIplayerstate::Hide, 9.0f), 9.0f);
    const float hidden = timeUntil(guard(), AIplayerstate::Shoot, 20.0f);
    ASSERT_LT(hidden, 20.0f);
    // The measured time includes the run to the hide point as well as the crouch, so Hidetime is
    // only a lower bound here.
    EXPECT_GE(hidden, guard().Hidetime);
    EXPECT_FLOAT_EQ(guard().Hidetimervalue, 0.0f);
    // The aiming offset is back together with the gun's aiming pose; a soldier that is not
    // shooting has 0 in x.
    EXPECT_FLOAT_EQ(guard().offset.x, 30.0f);
    EXPECT_LT(glm::distance(guard().Gunobj->transform().position(), guard().Aimpositionobj->transform().position()),
              0.05f);
    // The crouch clip's end event has not been faked here: the crouch trigger keeps coming until it arrives.
    guard().Enablesitnow();
    EXPECT_TRUE(guard().Issit);
}

TEST_F(AIplayercontrolStatesTest, WithNoHidePointASoldierHidesWhereItStands) {
    loadSoldierYard();
    AIplayercontrol& sentry = soldier("Sentry");
    ASSERT_TRUE(sentry.Hidepoints.empty());
    sentry.Alertplayernow();
    ASSERT_LT(timeUntil(sentry, AIplayerstate::Hide, 9.0f), 9.0f);
    const engine::Vec3 stood = soldierObject("Sentry").transform().position();
    runFor(0.2f);
    EXPECT_TRUE(triggerSet("Sentry", "Standtosit"));
    // With no run to make, the crouch timer is already counting 0.2 s after the bout ended.
    EXPECT_GT(sentry.Hidetimervalue, 0.0f);
    const float crouched = timeUntil(sentry, AIplayerstate::Shoot, 5.0f);
    // Adding back the 0.2 s gives the whole stay, which matches Hidetime closely because no
    // running time is mixed in.
    EXPECT_NEAR(crouched + 0.2f, sentry.Hidetime, 0.05f);
    EXPECT_LT(horizontalDistance(soldierObject("Sentry").transform().position(), stood), 0.3f);
}

TEST_F(AIplayercontrolStatesTest, ASoldierPlacedInShootingIdleOpensFireAfterTwoSeconds) {
    loadSoldierYard();
    AIplayercontrol& far = soldier("Far");
    // Writing the state directly bypasses Alertplayernow, which is why the soldier can open fire
    // below with IsAttacked still false.
    far.Currentstate = AIplayerstate::ShootingIdle;
    // Triggers left from the loading frames are cleared, so the one found below was set while in
    // the new state.
    clearTriggers("Far");
    // 1.9 s is 114 frames and the next 0.2 s adds 12, so the two-second mark at frame 120 lies
    // between the two checks.
    runFor(1.9f);
    EXPECT_EQ(far.Currentstate, AIplayerstate::ShootingIdle);
    EXPECT_TRUE(triggerSet("Far", "ShootingIdle1"));
    EXPECT_FALSE(far.Shootparticles->activeSelf());
    runFor(0.2f);
    EXPECT_EQ(far.Currentstate, AIplayerstate::Shoot);
    EXPECT_TRUE(far.Shootparticles->activeSelf());
    EXPECT_FALSE(far.IsAttacked);  // placed, not alerted
}

TEST_F(AIplayercontrolStatesTest, ASoldierPlacedRunningRunsToItsDestinationAndIdlesThere) {
    loadSoldierYard();
    AIplayercontrol& far = soldier("Far");
    const engine::Vec3 goal = soldierObject("Far").transform().position() + engine::Vec3(8.0f, 0.0f, 0.0f);
    // The goal is given before the state, so the first running frame already has somewhere to go
    // and does not take the soldier for arrived.
    ASSERT_TRUE(far.Currentagent->setDestination(goal));
    far.Currentstate = AIplayerstate::Run;
    runFor(0.5f);
    EXPECT_FLOAT_EQ(far.Currentagent->speed, far.runspeed);
    EXPECT_TRUE(triggerSet("Far", "Run"));
    const float ran = timeUntil(far, AIplayerstate::Idle, 10.0f);
    EXPECT_LT(ran, 10.0f);
    EXPECT_LT(horizontalDistance(soldierObject("Far").transform().position(), goal), 1.0f);
}

}  // namespace
}  // namespace game::testing
