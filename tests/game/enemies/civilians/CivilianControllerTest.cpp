/*
 * Follows a walker and a hostage from the loaded yard to a failed level. Loading takes them out of
 * their group, poses them and counts them in UIcontrol's target. A hit, sent by method name, drops
 * the body as a ragdoll and asks the HUD to fail the level after a delay, while aiming goes
 * through a body part and only shows a name. Delays are counted in frames, sixty to the second, so
 * the checks depend on the exact steps before them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/enemies/HudRequests.h"
#include "game/enemies/civilians/CheckCivilian.h"
#include "game/enemies/civilians/CivilianController.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/enemies/pickups/PickupFixture.h"

namespace game {
namespace {

class CivilianControllerTest : public testing::PickupFixture {
protected:
    void SetUp() override {
        loadPickupYard();
        world.stepFrames(30);  // half a second: the poses settle
    }

    CivilianController& civilian(const char* name) {
        engine::GameObject* person = find(name);
        EXPECT_NE(person, nullptr) << name;
        return *person->getComponent<CivilianController>();
    }

    // The rifle's shot reaches a civilian by name, as it does in play.
    static void shoot(CivilianController& person) {
        // The method is found by its name at run time, spelled just like this, so a renamed method
        // would fail here and not at compile time.
        ASSERT_TRUE(byname::call(person, "ApplDamage", {engine::Value(engine::Vec3(0.0f, 0.0f, 1.0f))}));
    }

    // Counts lines, not occurrences: a line that holds the text twice still counts once.
    static size_t linesWith(std::string_view text) {
        const auto lines = engine::Log::captured();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(CivilianControllerTest, EachCivilianCountsLeavesItsGroupAndTakesItsPose) {
    EXPECT_EQ(UIcontrol::CiviliansTarget, 2) << "a walker and a hostage";
    struct Case {
        const char* name;
        const char* state;
    };
    for (const Case& c : {Case{"Civilian", "Walk"}, Case{"Hostage", "Surrender"}}) {
        SCOPED_TRACE(c.name);
        CivilianController& person = civilian(c.name);
        EXPECT_EQ(person.gameObject().parent(), nullptr) << "it stands in the world, not in its group";
        EXPECT_EQ(person.animator->currentState(), c.state);
        EXPECT_NE(person.navi.get(), nullptr);
        EXPECT_GE(person.AllRigidbody.size(), 10u) << "the ragdoll's limbs";
    }
    // The group going away leaves them standing.
    object("Level1").setActive(false);
    world.stepFrames(1);
    EXPECT_TRUE(civilian("Civilian").gameObject().activeInHierarchy());
    place("Civilian", engine::Vec3(8.0f, 0.0f, 18.0f));
    world.stepFrames(1);
    // The newly placed civilian adds one to the first two, and switching their group off has not
    // taken them out of the count.
    EXPECT_EQ(UIcontrol::CiviliansTarget, 3);
}

TEST_F(CivilianControllerTest, ShootingAWalkerOrAHostageFailsTheLevelAfterTwoPointOneSeconds) {
    for (const char* name : {"Civilian", "Hostage"}) {
        SCOPED_TRACE(name);
        CivilianController& person = civilian(name);
        shoot(person);
        EXPECT_TRUE(person.isdie);
        EXPECT_FALSE(person.navi->enabled());
        EXPECT_FALSE(person.animator->enabled());
        // The limbs are kinematic while the animator drives them; physics can move them only once
        // that is off for every one. An empty list would pass as well, which is why the first test
        // checks its size.
        EXPECT_TRUE(std::none_of(person.AllRigidbody.begin(), person.AllRigidbody.end(),
                                 [](const auto& body) { return body->isKinematic(); }))
            << "the body falls as a ragdoll";
        EXPECT_TRUE(hud().Othersoundsource->isPlaying()) << "the civilian's cry";
        // The two steps bracket the delay of 2.1 s, which is 126 frames: nothing at 120, failed at
        // 132.
        world.stepFrames(120);  // 2.0 s
        EXPECT_FALSE(hud::levelFailRequested());
        world.stepFrames(12);  // 2.2 s
        EXPECT_TRUE(hud::levelFailRequested());
        EXPECT_EQ(hud().LevelFailMessagetext->text, "You killed civilian!");
        if (std::string(name) == "Civilian") {
            // The next round on the hostage starts afresh with a new HUD.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(CivilianControllerTest, EveryHitAsksForTheFailAfterItsOwnDelay) {
    CivilianController& person = civilian("Hostage");
    // The hits land at frames 0 and 30, so their requests fall due at frames 126 and 156. The
    // steps add up to 160 and take in both. The first request ends the level and only the second
    // is turned away, which makes one log line.
    shoot(person);
    world.stepFrames(30);
    shoot(person);
    engine::Log::clearCaptured();
    world.stepFrames(130);
    EXPECT_TRUE(hud::levelFailRequested());
    EXPECT_EQ(linesWith("ShowLevelFailMessage: the level has already ended"), 1u)
        << "the second hit asks again, and the one end latch turns it away";
}

TEST_F(CivilianControllerTest, AimingAtABodyPartNamesACivilian) {
    CivilianController& person = civilian("Civilian");
    engine::GameObject* chest = person.gameObject().findPath("Hips/Chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->compareTag("Hitbox"));
    auto* part = chest->getComponent<CheckCivilian>();
    ASSERT_NE(part, nullptr);
    // Each part holds its own limb's body, not one shared by the whole person.
    EXPECT_EQ(part->myRigidBody.get(), chest->getComponent<engine::Rigidbody>());
    part->showNotToKillAI();
    EXPECT_EQ(hud().AiRandomIndex->text, "Civilian");
    EXPECT_FALSE(person.isdie) << "aiming is not shooting";
    // The tag on the person differs from the one on the parts: "civilian" here, "Hitbox" on the
    // chest.
    EXPECT_TRUE(person.gameObject().compareTag("civilian"));
}

}  // namespace
}  // namespace game
