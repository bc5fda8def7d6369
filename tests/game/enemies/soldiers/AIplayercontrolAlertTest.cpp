// How soldiers learn of the player without being hit: an alert passed on to one soldier, a dead comrade in front
// of the eye sensor, a trigger zone, and the testers' key that turns them all to shoot.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/DebugKeys.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/enemies/soldiers/SoldierFixture.h"

namespace game::testing {
namespace {

class AIplayercontrolAlertTest : public SoldierFixture {
protected:
    // The debug keys are a global setting, so they are turned off here, where a test that stops
    // early at a failed ASSERT also passes.
    ~AIplayercontrolAlertTest() override { debugkeys::setEnabled(false); }

    // The colliders sit on the limbs, so the layer has to be set on the whole subtree and not on
    // the soldier's root alone.
    void setLayerBelow(engine::GameObject& root, int layer) {
        root.setLayer(layer);
        for (const auto& child : root.children()) {
            setLayerBelow(*child, layer);
        }
    }
    void face(const std::string& who, const std::string& toward) {
        const engine::Vec3 from = soldierObject(who).transform().position();
        const engine::Vec3 to = soldierObject(toward).transform().position();
        // The height difference is dropped, which keeps the soldier upright and turns it about the
        // vertical axis only.
        soldierObject(who).transform().setRotation(engine::math::lookRotation(engine::Vec3(to.x - from.x, 0, to.z - from.z)));
    }
    /// Kills a soldier where it stands: the kill meets the target, so no ragdoll falls and the body stays upright.
    void killStanding(const std::string& who) {
        // The target is put one above the present count because the kill itself raises the count
        // by one: with 0 killed the target becomes 1, and this death meets it.
        UIcontrol::Leveltarget = UIcontrol::Noofenemieskilled + 1;
        soldier(who).CheckHeadShot();
        ASSERT_TRUE(soldier(who).IsDead);
    }
};

// Guard gives the alert in both rows and goes over to standing fire in both; what differs is
// whether Sentry hears of it. The search settles on the first enemy collider it finds, and that
// can be one of Guard's own limbs.
TEST_F(AIplayercontrolAlertTest, AnAlertGoesToTheOwnerOfTheFirstEnemyColliderInReachAndNoFurther) {
    struct Case {
        const char* name;
        bool alerterOnEnemyLayer;
        bool sentryAlerted;
    };
    const Case cases[] = {
        {"its own limbs come first, so it goes no further", true, false},
        {"with its own limbs off the enemy layer the nearest comrade hears it", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The yard is loaded again for each case, as the alert and the layer change would
        // otherwise carry over.
        loadSoldierYard();
        if (!c.alerterOnEnemyLayer) {
            setLayerBelow(soldierObject("Guard"), 0);
        }
        soldier("Guard").Alertplayernow();
        EXPECT_TRUE(soldier("Guard").IsAttacked);
        EXPECT_EQ(soldier("Guard").shootingtype, 1);
        EXPECT_EQ(soldier("Guard").Currentstate, AIplayerstate::Shoot);
        EXPECT_FLOAT_EQ(soldier("Guard").Currentagent->speed, 0.0f);
        EXPECT_EQ(soldier("Sentry").IsAttacked, c.sentryAlerted);
        EXPECT_FALSE(soldier("Far").IsAttacked);  // beyond 50 m
    }
}

TEST_F(AIplayercontrolAlertTest, ASecondAlertChangesNothing) {
    loadSoldierYard();
    soldier("Guard").CheckHealth();  // crouched fire after a body hit
    ASSERT_EQ(soldier("Guard").shootingtype, 2);
    soldier("Guard").Alertplayernow();
    // An alert on a fresh soldier sets type 1, so the 2 left by the body hit shows that this alert
    // was ignored.
    EXPECT_EQ(soldier("Guard").shootingtype, 2);
}

TEST_F(AIplayercontrolAlertTest, ADeadComradeInFrontOfTheSensorAlertsTheSoldierWithinASecond) {
    struct Case {
        const char* name;
        const char* comrade;
        bool dead;
        bool alerted;
    };
    const Case cases[] = {
        {"a dead comrade within reach", "Sentry", true, true},
        {"a living comrade", "Sentry", false, false},
        {"a dead comrade beyond the sensor's 5 m", "Far", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadSoldierYard();
        if (std::string(c.comrade) == "Far") {
            // Far is moved before Guard is turned, since face() works from where the two stand at
            // that moment.
            soldier("Far").Currentagent->warp(engine::Vec3(0.0f, 0.0f, 8.0f));
        }
        face("Guard", c.comrade);
        if (c.dead) {
            killStanding(c.comrade);
        }
        // The check for dead comrades comes round within a second, so 1.1 s covers at least one.
        runFor(1.1f);
        EXPECT_EQ(soldier("Guard").IsAttacked, c.alerted);
        // The repeating check stops once it has raised the alert and goes on while it has found
        // nothing.
        EXPECT_EQ(soldier("Guard").isInvoking("CheckAIplayerstatusfunc"), !c.alerted);
    }
}

TEST_F(AIplayercontrolAlertTest, ASoldierWalkingIntoAnAlertZoneIsAlerted) {
    loadSoldierYard();
    AIplayercontrol& far = soldier("Far");
    // This spot is still outside the zone, which the two frames confirm before the walk begins;
    // otherwise the alert could come from the warp and not from walking in.
    ASSERT_TRUE(far.Currentagent->warp(engine::Vec3(30.0f, 0.0f, 24.0f)));
    world.stepFrames(2);
    ASSERT_FALSE(far.IsAttacked);
    ASSERT_TRUE(far.Currentagent->setDestination(engine::Vec3(30.0f, 0.0f, 30.0f)));
    // The way is 6 units, about 1.5 s at speed 4, so the 3 s below leave time to spare.
    far.Currentagent->speed = 4.0f;
    far.Currentstate = AIplayerstate::Run;
    runFor(3.0f);
    EXPECT_TRUE(far.IsAttacked);
    EXPECT_EQ(far.Currentstate, AIplayerstate::Shoot);
    // The zone alerts the soldier who enters it, and Guard, elsewhere in the yard, hears nothing.
    EXPECT_FALSE(soldier("Guard").IsAttacked);
}

TEST_F(AIplayercontrolAlertTest, SpaceTurnsEverySoldierToShootOnlyWithTheDebugKeysOn) {
    loadSoldierYard();
    soldier("Far").CheckHeadShot();  // the dead stay dead
    // The same key is tapped first with the debug keys off, to show that it does nothing then.
    input().keyTap("Space");
    world.stepFrames(2);
    EXPECT_EQ(soldier("Guard").Currentstate, AIplayerstate::Idle);
    EXPECT_EQ(soldier("Sentry").Currentstate, AIplayerstate::Idle);

    debugkeys::setEnabled(true);
    input().keyTap("Space");
    world.stepFrames(2);
    for (const char* name : {"Guard", "Sentry"}) {
        EXPECT_EQ(soldier(name).Currentstate, AIplayerstate::Shoot) << name;
        EXPECT_TRUE(soldier(name).Shootparticles->activeSelf()) << name;
        // The order to shoot bypasses the alert: the soldiers fire, but IsAttacked stays false.
        EXPECT_FALSE(soldier(name).IsAttacked) << name;
    }
    EXPECT_EQ(soldier("Far").Currentstate, AIplayerstate::Dead);
}

TEST_F(AIplayercontrolAlertTest, TheConsoleTurnsEverySoldierToShootWithoutTheDebugKeys) {
    loadSoldierYard();
    std::ostringstream out;
    std::ostringstream err;
    // The console writes to string streams, so its error text can be shown if the command fails.
    engine::Console console(world, out, err);
    engine::addEngineCommands(console);
    EXPECT_EQ(console.execute("call AIplayercontrol.Shootallnow"), engine::RunResult::Ok) << err.str();
    // Nobody was killed in this test, so Far turns to shoot here along with the other two.
    for (const char* name : {"Guard", "Sentry", "Far"}) {
        EXPECT_EQ(soldier(name).Currentstate, AIplayerstate::Shoot) << name;
    }
}

}  // namespace
}  // namespace game::testing
