// The soldier's hits and death as the rifles reach it: "CheckHealth" for a body hit and "CheckHeadShot" for the
// head, sent upwards from the limb that was hit; one kill counted however often the corpse is hit; the final
// bullet for the kill that meets the target, the ragdoll for every other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/HudRequests.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"
#include "tests/game/enemies/soldiers/SoldierFixture.h"

namespace game::testing {
namespace {

// The hits are sent to these limbs, and the message climbs from there through Hips to the soldier
// that handles it.
constexpr const char* kTorso = "Level1/Guard/Hips/Chest";
constexpr const char* kHead = "Level1/Guard/Hips/Chest/Head";

class AIplayercontrolHitsTest : public SoldierFixture {
protected:
    void bodyHit(int times = 1) {
        for (int i = 0; i < times; ++i) {
            object(kTorso).sendMessageUpwards("CheckHealth");
        }
    }
    void headHit() { object(kHead).sendMessageUpwards("CheckHeadShot"); }
    AIplayercontrol& guard() { return soldier("Guard"); }
};

// A body hit takes 10 health and a head hit takes Initialhealth, here 100, which is enough at
// whatever health the soldier has left. In the last row four body hits leave 60, and the head hit
// then kills.
TEST_F(AIplayercontrolHitsTest, HealthOfAHundredFallsToTheTenthBodyHitOrToAnyHeadHit) {
    struct Case {
        const char* name;
        int bodyHitsFirst;
        bool thenHead;
        int hitsBeforeDeath;  // body hits that leave it standing
    };
    const std::vector<Case> cases = {
        {"nine body hits leave it standing, the tenth kills", 10, false, 9},
        {"a head hit on an unhurt soldier kills", 0, true, 0},
        {"a head hit after body hits kills", 4, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadSoldierYard();
        // The count of kills is static and survives the reloading of the yard, so it starts from 0
        // in each case.
        UIcontrol::Noofenemieskilled = 0;
        ASSERT_EQ(guard().Healthvalue, 100);
        ASSERT_EQ(guard().Initialhealth, 100);
        for (int i = 0; i < c.bodyHitsFirst; ++i) {
            EXPECT_FALSE(guard().IsDead) << "after " << i << " body hits";
            bodyHit();
        }
        if (!c.thenHead) {
            // Ten hits of 10 bring the health to exactly 0, and that already counts as dead.
            EXPECT_EQ(guard().Healthvalue, 0);
        } else {
            EXPECT_FALSE(guard().IsDead);
            EXPECT_EQ(guard().Healthvalue, 100 - 10 * c.hitsBeforeDeath);
            headHit();
        }
        EXPECT_TRUE(guard().IsDead);
        EXPECT_EQ(guard().Currentstate, AIplayerstate::Dead);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    }
}

TEST_F(AIplayercontrolHitsTest, TheFirstBodyHitDropsAnUnalertedSoldierToItsKneeToFireBack) {
    loadSoldierYard();
    // Triggers may still be set from loading; clearing them means that those found below come from
    // this hit.
    clearTriggers("Guard");
    bodyHit();
    EXPECT_TRUE(guard().IsAttacked);
    EXPECT_EQ(guard().shootingtype, 2);
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Shoot);
    EXPECT_TRUE(triggerSet("Guard", "Sit"));
    EXPECT_TRUE(triggerSet("Guard", "Standhit"));  // it was standing when the shot came
    EXPECT_FLOAT_EQ(guard().Currentagent->speed, 0.0f);
    EXPECT_FLOAT_EQ(guard().offset.x, 30.0f);
    const engine::Vec3 gun = guard().Gunobj->transform().position();
    const engine::Vec3 aim = guard().Aimpositionobj->transform().position();
    // The body hit also moves the gun from where it was carried to the aiming position, within 5
    // cm.
    EXPECT_LT(glm::distance(gun, aim), 0.05f);

    // Crouched now: the next hit is a crouched one, and it changes the stance no more.
    clearTriggers("Guard");
    // The soldier is already alerted, so this hit costs another 10 health and plays a hit
    // reaction, but does not send it to its knee again.
    bodyHit();
    EXPECT_TRUE(triggerSet("Guard", "Sithit"));
    EXPECT_FALSE(triggerSet("Guard", "Standhit"));
    EXPECT_FALSE(triggerSet("Guard", "Sit"));
    EXPECT_EQ(guard().Healthvalue, 80);
}

TEST_F(AIplayercontrolHitsTest, AFirstHeadHitThatDoesNotKillLeavesItStandingWithTheGunCarried) {
    loadSoldierYard();
    guard().Initialhealth = 40;  // a head shot now takes 40 of its 100
    // Noted before the hit, because an alerting body hit would move the gun while this head hit
    // must leave it in place.
    const engine::Vec3 carried = guard().Gunobj->transform().position();
    clearTriggers("Guard");
    headHit();
    EXPECT_FALSE(guard().IsDead);
    EXPECT_EQ(guard().Healthvalue, 60);
    EXPECT_TRUE(guard().IsAttacked);
    EXPECT_EQ(guard().shootingtype, 1);
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Shoot);
    EXPECT_FALSE(triggerSet("Guard", "Sit"));
    EXPECT_LT(glm::distance(guard().Gunobj->transform().position(), carried), 1e-4f);
}

TEST_F(AIplayercontrolHitsTest, AKillingBodyHitOnAnUnalertedSoldierStillReactsButLeavesItDeadAndInert) {
    loadSoldierYard();
    // With 10 health left, one body hit is both the first, which alerts the soldier, and the last,
    // which kills it. Both reactions run for the same hit, and death must have the final word on
    // the state.
    guard().Healthvalue = 10;
    clearTriggers("Guard");
    const engine::Vec3 where = soldierObject("Guard").transform().position();
    bodyHit();
    EXPECT_TRUE(guard().IsDead);
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Dead);
    EXPECT_TRUE(triggerSet("Guard", "Standhit"));
    EXPECT_TRUE(triggerSet("Guard", "Sit"));
    EXPECT_EQ(guard().shootingtype, 2);
    EXPECT_LT(glm::distance(guard().Gunobj->transform().position(), guard().Aimpositionobj->transform().position()),
              0.05f);
    // With the animator and the agent off, neither animation nor navigation can move the body any
    // more.
    EXPECT_FALSE(guard().Currentanim->enabled());
    EXPECT_FALSE(guard().Currentagent->enabled());
    EXPECT_FALSE(guard().Shootparticles->activeSelf());

    // A timer started by the alert could still fire after death; it must not bring back the
    // shooting state, the muzzle effect or any movement.
    runFor(12.0f);  // long enough for every timer it had
    EXPECT_EQ(guard().Currentstate, AIplayerstate::Dead);
    EXPECT_FALSE(guard().Shootparticles->activeSelf());
    EXPECT_LT(glm::distance(soldierObject("Guard").transform().position(), where), 1e-4f);
}

TEST_F(AIplayercontrolHitsTest, ADeadSoldierIsCountedOnceHoweverOftenItIsHitAgain) {
    loadSoldierYard();
    UIcontrol::Noofenemieskilled = 0;
    headHit();
    ASSERT_EQ(UIcontrol::Noofenemieskilled, 1);
    // The health after the killing shot is the yardstick: four more hits must change neither it
    // nor the count, nor set off a hit reaction.
    const int32_t health = guard().Healthvalue;
    clearTriggers("Guard");
    bodyHit(3);
    headHit();
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_EQ(guard().Healthvalue, health);
    EXPECT_FALSE(triggerSet("Guard", "Standhit"));
    EXPECT_FALSE(triggerSet("Guard", "Sithit"));
}

TEST_F(AIplayercontrolHitsTest, AnOrdinaryDeathDropsTheRagdollWithAPushAwayFromThePlayer) {
    // The number passed is the level's target. One kill out of five falls short of it, so this
    // death takes the ragdoll way.
    loadSoldierYard(5);
    UIcontrol::Noofenemieskilled = 0;
    // While the soldier lives its bodies are kinematic and follow the animation; death must
    // release them, or physics could not make it fall.
    ASSERT_TRUE(allKinematic("Guard"));
    const float hipsBefore = object("Level1/Guard/Hips").transform().position().y;
    const float zBefore = object(kTorso).transform().position().z;
    // Cleared so that the messages looked for below can only come from this kill.
    engine::Log::clearCaptured();
    bodyHit(10);
    ASSERT_TRUE(guard().IsDead);
    EXPECT_TRUE(engine::Log::contains("NoOfEnemiesKilled 11111"));
    EXPECT_TRUE(engine::Log::contains("DeadActionNow"));
    EXPECT_FALSE(engine::Log::contains("Enable Final bullet now 1111111"));
    EXPECT_TRUE(noneKinematic("Guard"));
    EXPECT_TRUE(soldierObject("Guard").getComponentInChildren<engine::Ragdoll>()->released());
    EXPECT_FALSE(player().Finalbulletnow);
    // The body is noted as the hit object even though no final bullet follows.
    EXPECT_EQ(Finalbullet::Hitobj.get(), &soldierObject("Guard"));

    // The fall and the push need simulated time to show. The hips must end more than half a unit
    // lower, and the chest more than 0.2 further along Z.
    runFor(2.0f);
    // It lies on the ground, thrown along the player's forward (+Z: the player looks up the yard at it).
    EXPECT_LT(object("Level1/Guard/Hips").transform().position().y, hipsBefore - 0.5f);
    EXPECT_GT(object(kTorso).transform().position().z, zBefore + 0.2f);
}

TEST_F(AIplayercontrolHitsTest, TheKillThatMeetsTheTargetHandsTheBodyToTheFinalBulletOnce) {
    loadSoldierYard(2);
    // One kill is already on the count, so the head hit makes it 2 and meets the target of 2.
    UIcontrol::Noofenemieskilled = 1;
    engine::Log::clearCaptured();
    const engine::Vec3 where = soldierObject("Guard").transform().position();
    headHit();
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
    EXPECT_TRUE(engine::Log::contains("NoOfEnemiesKilled 2222"));
    EXPECT_TRUE(engine::Log::contains("Enable Final bullet now 22222"));
    EXPECT_FALSE(engine::Log::contains("DeadActionNow"));
    EXPECT_TRUE(player().Finalbulletnow);
    EXPECT_EQ(Finalbullet::Hitobj.get(), &soldierObject("Guard"));
    // The place of death is recorded as well as the body, for the final bullet to use.
    EXPECT_LT(glm::distance(Finalbullet::Finalcharacterpos, where), 1e-4f);
    EXPECT_TRUE(allKinematic("Guard"));  // no push: the final bullet finishes it

    // A later soldier's death is past the target: it falls as a ragdoll and starts nothing again.
    engine::Log::clearCaptured();
    // This makes the count 3 against a target of 2. Only the kill that reaches the target exactly
    // starts the final bullet, so one that goes past it is an ordinary death.
    object("Level1/Sentry/Hips/Chest/Head").sendMessageUpwards("CheckHeadShot");
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 3);
    EXPECT_FALSE(engine::Log::contains("Enable Final bullet now 22222"));
    EXPECT_TRUE(noneKinematic("Sentry"));
}

TEST_F(AIplayercontrolHitsTest, AfterTheLevelHasFailedTheLastKillStartsNoFinalBullet) {
    loadSoldierYard(1);
    // The request to fail the level needs a HUD in the world, and the frame stepped next lets it
    // start.
    world.createObject("HUD").addComponent<UIcontrol>();
    world.stepFrames(1);
    // Set after the HUD's first frame, so that nothing it does on starting can change the numbers
    // this test depends on.
    UIcontrol::Leveltarget = 1;
    UIcontrol::Noofenemieskilled = 0;
    hud::showLevelFailMessage(1);  // the secret agent was shot first
    // Made sure of first: without a failed level this same kill, 1 out of 1, would start the final
    // bullet.
    ASSERT_TRUE(hud::levelFailRequested());
    engine::Log::clearCaptured();
    headHit();
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_FALSE(player().Finalbulletnow);
    EXPECT_FALSE(engine::Log::contains("Enable Final bullet now 22222"));
    // The kill still counts, but the body falls as a ragdoll as in an ordinary death.
    EXPECT_TRUE(noneKinematic("Guard"));
}

}  // namespace
}  // namespace game::testing
