/*
 * Runs blasts and timed removal in the pick-up yard, which is loaded afresh for each test. A blast
 * leaves its prefab switched off, and switching it on is what sets it off, whether the test does
 * that itself or a barrel's trigger does. A few frames later the tests compare the player's hit
 * points with the 100 they set beforehand. Two flags, one on the player and one static, can each
 * hold the damage back.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/enemies/pickups/Checkexplosion.h"
#include "game/enemies/pickups/FTIE01_DeadTime.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"
#include "tests/game/enemies/pickups/PickupFixture.h"

namespace game {
namespace {

class ExplosivesTest : public testing::PickupFixture {
protected:
    void SetUp() override { loadPickupYard(); }

    // An animator trigger is read here through its boolValue, and a missing parameter counts as
    // not shaken.
    bool shaken() {
        const engine::AnimatorParameter* shake = player().Playercamanim->parameter("Shake");
        return shake != nullptr && shake->boolValue;
    }
};

TEST_F(ExplosivesTest, ABlastHurtsOnlyWithinElevenUnitsAndNeverDuringTheFinalBullet) {
    struct Case {
        float distance;
        bool playersFlag;
        bool rigsFlag;
        bool hurts;
    };
    // 10.9 and 11.0 bracket the reach: exactly 11 already does no harm. The other two rows sit at
    // 3 units, well inside it, so only the flag that is set can explain the missing damage.
    for (const Case& c : {Case{10.9f, false, false, true}, Case{11.0f, false, false, false},
                          Case{3.0f, true, false, false}, Case{3.0f, false, true, false}}) {
        SCOPED_TRACE(c.distance);
        player().Finalbulletnow = c.playersFlag;
        Finalbullet::IsFinalBullet = c.rigsFlag;
        player().hitpoints = 100.0f;
        // Without this a shake left over from the case before would pass for one of this blast.
        player().Playercamanim->resetTrigger("Shake");
        engine::GameObject& blast =
            place("Explosion", player().transform().position() + engine::Vec3(0.0f, 0.0f, c.distance));
        ASSERT_FALSE(blast.activeSelf()) << "authored inactive: switching it on sets it off";
        blast.setActive(true);
        world.stepFrames(3);
        EXPECT_FLOAT_EQ(player().hitpoints, c.hurts ? 100.0f - Checkexplosion::kDamage : 100.0f);
        EXPECT_EQ(shaken(), c.hurts);
        // The distance is measured in the harmless cases too, so the flags hold back the damage
        // and not the measuring.
        EXPECT_NEAR(blast.getComponent<Checkexplosion>()->dist, c.distance, 0.01f);
        world.destroy(blast);
        world.stepFrames(1);
    }
}

TEST_F(ExplosivesTest, EverySwitchingOnIsAnotherBlast) {
    engine::GameObject& blast = place("Explosion", player().transform().position() + engine::Vec3(0.0f, 0.0f, 5.0f));
    player().hitpoints = 100.0f;
    for (int i = 0; i < 2; ++i) {
        // Switching off at the end of the round makes the next setActive(true) a real change from
        // inactive to active; the two blasts then add up to twice kDamage.
        blast.setActive(true);
        world.stepFrames(3);
        blast.setActive(false);
    }
    EXPECT_FLOAT_EQ(player().hitpoints, 100.0f - 2.0f * Checkexplosion::kDamage);
}

TEST_F(ExplosivesTest, ThePlayerWalkingIntoTheBarrelsTriggerSetsItOff) {
    engine::GameObject* barrel = find("ExplosiveBarrel");
    ASSERT_NE(barrel, nullptr);
    engine::GameObject* blast = barrel->findChild("Explosion");
    ASSERT_NE(blast, nullptr);
    world.stepFrames(5);
    EXPECT_FALSE(blast->activeSelf()) << "nothing goes off while the player is away";
    player().hitpoints = 100.0f;
    // Into the blast trigger, beside the drum.
    player().transform().setPosition(barrel->transform().position() + engine::Vec3(2.0f, 0.05f, 0.0f));
    // The player stays inside the trigger for these ten frames, yet the hit points drop by a
    // single kDamage.
    world.stepFrames(10);
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_FLOAT_EQ(player().hitpoints, 100.0f - Checkexplosion::kDamage);
}

TEST_F(ExplosivesTest, DeadTimeRemovesItsObjectOnlyWhenSet) {
    struct Case {
        float deadtime;
        bool removed;
    };
    for (const Case& c : {Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.deadtime);
        engine::GameObject& effect = world.createObject("Effect");
        // Kept inactive until deadtime is set, so the component first wakes with the value of this
        // case.
        effect.setActive(false);
        effect.addComponent<FTIE01_DeadTime>()->deadtime = c.deadtime;
        // The Ref turns false once the object is destroyed; the plain reference must not be used
        // after that.
        engine::Ref<engine::GameObject> ref = &effect;
        effect.setActive(true);
        world.stepFrames(20);  // a third of a second
        EXPECT_TRUE(ref);
        // 40 frames make two thirds of a second, so a deadtime of 0.5 runs out between the two
        // checks. With 0 the object outlives both and is destroyed by hand below.
        world.stepFrames(20);
        EXPECT_EQ(!ref, c.removed);
        if (ref) {
            world.destroy(*ref);
        }
    }
}

}  // namespace
}  // namespace game
