// The gunship spawner and what a gunship's fall does to the level: one target whatever the number of gunships,
// a second gunship through the squad's last-kill hook, and one completion 5 s after the last target falls, only
// when the bomb or hostage goal is met as well.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/agents/LevelHooks.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/enemies/helicopter/SetChoppersetup.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/enemies/helicopter/GunshipFixture.h"

namespace game::testing {
namespace {

// Follows the way from spawner to level end. The spawner adds one to UIcontrol::Leveltarget after
// 0.3 s, a gunship's fall adds one to Noofenemieskilled, and a fall that meets the target queues
// the HUD's ShowLevelComplete, which ends the level 5 s later. Tests of completion therefore run
// 0.35 s before shooting, so that the target already includes the gunships. The second argument of
// loadGunshipYard is the target before that step, as if other enemies made it up.
class SetChoppersetupTest : public GunshipFixture {
protected:
    int gunshipCount() { return static_cast<int>(world.findObjectsOfType<Choppergun>().size()); }
};

TEST_F(SetChoppersetupTest, MoreThanOneGunshipSendsOneAtTheStartAndTheTargetGrowsByOne) {
    struct Case {
        int count;
        int atStart;
    };
    // The target goes from 4 to 5 in all three rows: three gunships still add one, and a single
    // gunship adds one although it is not sent at the start.
    for (const Case& c : std::vector<Case>{{1, 0}, {2, 1}, {3, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.count << " gunships");
        loadGunshipYard(c.count, 4);
        EXPECT_EQ(gunshipCount(), c.atStart);
        EXPECT_EQ(UIcontrol::Leveltarget, 4) << "not before 0.3 s";
        runFor(0.35f);
        EXPECT_EQ(UIcontrol::Leveltarget, 5);
        // Another second shows that the target is raised once and not at intervals.
        runFor(1.0f);
        EXPECT_EQ(UIcontrol::Leveltarget, 5);
    }
}

TEST_F(SetChoppersetupTest, ASentGunshipStartsAtTheSpawnerUprightWithTheSpawnersHealth) {
    // A count of 1 sends nothing at the start, so the gunship examined is the one sent by hand
    // after the spawner's health and rotation were changed.
    loadGunshipYard(1);
    spawner().Chopperhealth = 40;
    // The spawner is turned so that a rotation copied from it would show; the gunship must start
    // with none.
    spawner().transform().setRotation(engine::math::fromEuler(0.0f, 70.0f, 0.0f));
    spawner().CreateChopperNow();
    const engine::Transform& chopper = spawner().Chopperobj->transform();
    EXPECT_NEAR(engine::math::distance(chopper.position(), spawner().transform().position()), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::math::angleBetween(chopper.rotation(), engine::math::identity()), 0.0f, 1e-3f);
    world.stepFrames(1);
    EXPECT_EQ(gunship().Health, 40);
    EXPECT_EQ(gunship().Initialhealth, 40);
    // Four hits of 5 leave 20 of 40. That is half, where smoke starts, but above the quarter, 10,
    // where fire starts, so the thresholds follow the starting health and not a fixed 100.
    hit(gunship(), 4);
    EXPECT_TRUE(gunship()._smokeobj->activeSelf()) << "half of 40";
    EXPECT_FALSE(gunship()._Fireobj->activeSelf());
}

TEST_F(SetChoppersetupTest, TheSquadsLastKillHookSendsAnotherGunship) {
    loadGunshipYard(2);
    ASSERT_TRUE(levelhooks::hasChopperSpawner());
    // Kept only for comparison, as Chopperobj moves on to the newest gunship.
    engine::GameObject* first = spawner().Chopperobj.get();
    levelhooks::createChopperNow();
    world.stepFrames(1);
    EXPECT_EQ(gunshipCount(), 2);
    EXPECT_NE(spawner().Chopperobj.get(), first);
}

TEST_F(SetChoppersetupTest, TheLastTargetsFallCompletesTheLevelFiveSecondsLater) {
    loadGunshipYard(2, 2);
    runFor(0.35f);
    ASSERT_EQ(UIcontrol::Leveltarget, 3);
    // Two of the three targets are marked as killed, which leaves the gunship as the last one.
    UIcontrol::Noofenemieskilled = 2;
    hit(gunship(), 20);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 3);
    ASSERT_TRUE(hud().Targettext);
    EXPECT_EQ(hud().Targettext->text, "3 / 3");
    EXPECT_TRUE(hud().isInvoking("ShowLevelComplete"));
    // Checks at 4.8 s and then at 5.2 s enclose the five-second delay from both sides.
    runFor(4.8f);
    EXPECT_FALSE(hud().Islevelended);
    runFor(0.4f);
    EXPECT_TRUE(hud().Islevelended);
}

TEST_F(SetChoppersetupTest, AGunshipThatIsNotTheLastTargetCompletesNothing) {
    loadGunshipYard(2, 3);
    runFor(0.35f);
    hit(gunship(), 20);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_FALSE(hud().isInvoking("ShowLevelComplete"));
    // Longer than the completion delay, so a completion queued in some other way would show as
    // well.
    runFor(6.0f);
    EXPECT_FALSE(hud().Islevelended);
}

TEST_F(SetChoppersetupTest, TwoGunshipsFallingWithinFiveSecondsCompleteTheLevelOnce) {
    loadGunshipYard(2, 0);
    spawner().CreateChopperNow();
    world.stepFrames(1);
    runFor(0.35f);
    // Two gunships share one target, so the first fall already meets it and the second takes the
    // kills to 2 against a target of 1.
    ASSERT_EQ(UIcontrol::Leveltarget, 1);
    std::vector<Choppergun*> guns = world.findObjectsOfType<Choppergun>();
    ASSERT_EQ(guns.size(), 2u);
    hit(*guns[0], 20);
    runFor(2.0f);
    hit(*guns[1], 20);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
    // This is 5.2 s after the first fall but only 3.2 s after the second. A completion queued by
    // the second would still be waiting here, which the last check rules out.
    runFor(3.2f);
    EXPECT_TRUE(hud().Islevelended) << "the first fall's completion";
    EXPECT_FALSE(hud().isInvoking("ShowLevelComplete")) << "no second completion waits";
}

TEST_F(SetChoppersetupTest, AnUnmetBombOrHostageGoalHoldsTheCompletionAndShowsWhatIsLeft) {
    loadGunshipYard(2, 0);
    runFor(0.35f);
    engine::GameObject& goalObject = world.createObject("Goal", &object("Level1"));
    auto* goal = goalObject.addComponent<LevelTargetController>();
    ASSERT_NE(goal, nullptr);
    goal->_LevelMultiTargetType = LevelTargetController::LevelTarget::DefuseBomb;
    // bombDefused() is asked without an object, so the new goal has to be made the current
    // instance before it counts.
    LevelTargetController::_Instance = goal;
    goal->IsBombDefused = false;
    ASSERT_FALSE(LevelTargetController::bombDefused());
    // The target is 0 + 1, so this fall meets it and only the unmet bomb goal can hold the
    // completion back.
    hit(gunship(), 20);
    EXPECT_FALSE(hud().isInvoking("ShowLevelComplete"));
    ASSERT_TRUE(hud().G_TargetHelp);
    EXPECT_TRUE(hud().G_TargetHelp->activeSelf());
    EXPECT_EQ(hud().T_TargetHelpTxt->text, "SEARCH AND REACH THE BOMB TO DIFFUSE");
    runFor(6.0f);
    EXPECT_FALSE(hud().Islevelended);
}

TEST_F(SetChoppersetupTest, AFallAfterTheLevelFailedCompletesNothing) {
    loadGunshipYard(2, 0);
    runFor(0.35f);
    // The kill below meets the target of 1, so the level already being over is all that stops the
    // completion.
    hud().Islevelended = true;
    hit(gunship(), 20);
    EXPECT_FALSE(hud().isInvoking("ShowLevelComplete"));
}

}  // namespace
}  // namespace game::testing
