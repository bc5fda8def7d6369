// The final bullet: its speed and field-of-view steps, a probe that cannot pass through a thin target, the strike
// where the target is when the bullet has missed it, and on the player's real rig the kill of the last agent or
// scripted soldier, the level-complete page 3 s later, or the controls' return with the goal still to meet.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Upgradepage.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "tests/game/enemies/agents/AgentsFixture.h"
#include "tests/game/enemies/soldiers/SoldierFixture.h"

namespace game::testing {
namespace {

// Scene path of the object that carries `Finalbullet`; the tests append to it to reach children
// such as the follow camera and the bullet model.
constexpr const char* kRig = "Player/CameraRig/Main Camera/Finalset";

// --- the flight, on a bare rig with no player, HUD or level around it ---

class FinalbulletFlightTest : public PlayerFixture {
protected:
    FinalbulletFlightTest() { world.setFrameTime(0.02f); }  // one physics step a frame

    /// A rig at the origin looking along +z, bound for `target`; it launches at once.
    Finalbullet& launch(const engine::Vec3& target) {
        engine::GameObject& rig = world.createObject("Rig");
        // The rig is kept inactive until the body, the camera and the static target are in place,
        // because waking launches it: `distance` can already be read when this method returns,
        // before a frame has run.
        rig.setActive(false);
        auto* body = rig.addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setIsKinematic(true);
        rig.addComponent<engine::SphereCollider>()->setIsTrigger(true);
        engine::GameObject& eye = world.createObject("Follow", &rig);
        eye.transform().setLocalPosition({0.2f, 0.1f, -0.9f});
        auto* bullet = rig.addComponent<Finalbullet>();
        bullet->Bulletobj = body;
        bullet->Followcamera = eye.addComponent<engine::Camera>();
        Finalbullet::Finalcharacterpos = target;
        rig.setActive(true);
        return *bullet;
    }
    /// The distinct values a reading takes over `frames` frames, in order.
    template <class Read>
    std::vector<float> stepsOf(int frames, Read read) {
        // Equal neighbours are folded into one, so the result shows the order and size of the
        // steps and not how many frames each value lasted. A value that came back later would be
        // listed again.
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            world.stepFrames(1);
            const float v = read();
            if (seen.empty() || seen.back() != v) {
                seen.push_back(v);
            }
        }
        return seen;
    }
    static std::vector<float> ramp(float from, float to) {
        std::vector<float> values;
        // Halves are exact in floating point, so the sums can be compared with `EXPECT_EQ`; the
        // small slack only keeps the end value in. From 0.5 to 20 this gives 40 values.
        for (float v = from; v <= to + 1e-4f; v += 0.5f) {
            values.push_back(v);
        }
        return values;
    }
};

TEST_F(FinalbulletFlightTest, TheSpeedClimbsHalfAUnitAStepToHalfTheDistanceAndStaysThere) {
    // A distance of 40 puts the top speed at 20, which takes 39 steps of 0.5 and fits well into
    // the 100 frames read below.
    Finalbullet& bullet = launch({0.0f, 0.0f, 40.0f});
    EXPECT_FLOAT_EQ(bullet.distance, 40.0f);
    EXPECT_TRUE(Finalbullet::IsFinalBullet);
    world.stepFrames(5);  // 0.1 s into the 0.15 s launch the bullet still waits
    EXPECT_FALSE(bullet.Movenow);
    EXPECT_FLOAT_EQ(bullet.speed, 0.5f);
    // The start value is put in by hand and a reading equal to the last entry is skipped, so it
    // makes no difference whether the first frame read still shows 0.5.
    std::vector<float> speeds{0.5f};
    for (float v : stepsOf(100, [&] { return bullet.speed; })) {
        if (v != speeds.back()) {
            speeds.push_back(v);
        }
    }
    EXPECT_TRUE(bullet.Movenow);
    EXPECT_EQ(speeds, ramp(0.5f, 20.0f));
}

TEST_F(FinalbulletFlightTest, TheFollowCameraOpensFromFifteenDegreesHalfADegreeAStepToEighty) {
    // The target is far enough away that the bullet is still flying after the 200 frames, or 4 s,
    // that are read; the view needs 130 steps from 15 to 80.
    Finalbullet& bullet = launch({0.0f, 0.0f, 1000.0f});
    EXPECT_FLOAT_EQ(bullet.Followcamera->fieldOfView, 15.0f);
    std::vector<float> views{15.0f};
    for (float v : stepsOf(200, [&] { return bullet.Followcamera->fieldOfView; })) {
        if (v != views.back()) {
            views.push_back(v);
        }
    }
    EXPECT_EQ(views, ramp(15.0f, 80.0f));
}

TEST_F(FinalbulletFlightTest, AThinTargetFarAwayIsStruckAtFullSpeedNotPassedThrough) {
    engine::GameObject& plate = world.createObject("Plate");
    plate.transform().setPosition({0.0f, 0.0f, 150.0f});
    plate.addComponent<engine::BoxCollider>()->setSize({4.0f, 4.0f, 0.05f});
    // The aim point lies well behind the plate, which allows a top speed of 200. The bullet is
    // thus still gaining speed at the plate, where it does roughly 1.7 units a step, many times
    // the plate's thickness of 0.05.
    Finalbullet& bullet = launch({0.0f, 0.0f, 400.0f});
    for (int i = 0; i < 600 && !bullet.Lookcharacternow; ++i) {
        world.stepFrames(1);
    }
    ASSERT_TRUE(bullet.Lookcharacternow);
    EXPECT_GT(bullet.speed * 0.02f, 1.0f);  // a unit and more a step: a half-unit probe alone would skip it
    EXPECT_EQ(bullet.Characterobj.get(), &plate);
    // The plate's near face is at 150 - 0.05 / 2 = 149.975, so the hit point is on the surface and
    // not at the bullet's position after the step.
    EXPECT_NEAR(bullet.hit.z, 149.975f, 1e-2f);
    // A strike turns the body kinematic, which keeps physics from carrying it further.
    EXPECT_TRUE(bullet.Bulletobj->isKinematic());
}

struct MissCase {
    const char* why;
    engine::Vec3 target;
    float latest;  // seconds by which it has struck
};

TEST_F(FinalbulletFlightTest, ABulletThatMissesItsTargetStrikesItWhereItIs) {
    // The bullet flies along +z. The first target lies 30 units to the side, so it is passed
    // without contact; the second is a million units ahead and can't be reached, so only the time
    // limit ends that flight. 10.3 s allows for the 0.15 s launch wait on top of the ten seconds.
    const MissCase cases[] = {
        {"passed ten units beyond it", {30.0f, 0.0f, 5.0f}, 6.0f},
        {"ten seconds of flight", {0.0f, 0.0f, 1.0e6f}, 10.3f},
    };
    for (const MissCase& c : cases) {
        Finalbullet& bullet = launch(c.target);
        float t = 0.0f;
        for (; t < 12.0f && !bullet.Lookcharacternow; t += 0.02f) {
            world.stepFrames(1);
        }
        EXPECT_TRUE(bullet.Lookcharacternow) << c.why;
        EXPECT_LT(t, c.latest) << c.why;
        // The recorded hit is exactly the target's position, however far away the bullet itself
        // is.
        EXPECT_EQ(bullet.hit, c.target) << c.why;
        EXPECT_TRUE(bullet.Bulletobj->isKinematic()) << c.why;
        // The frame after `destroy` lets the removal take effect before the next case launches its
        // own rig.
        world.destroy(bullet.gameObject());
        world.stepFrames(1);
    }
}

// --- the player's rig in the Skirmish yard: the last agent ---

class FinalbulletAgentTest : public AgentsFixture {
protected:
    // Also called by hand from the goal test, which needs a freshly loaded level for each of its
    // cases.
    void SetUp() override {
        world.setFrameTime(0.02f);
        loadCareer(2);
        world.stepFrames(2);
    }
    // Looked up on every call, so the reference is right again after the level has been reloaded.
    Finalbullet& rig() { return *object(kRig).getComponent<Finalbullet>(); }
    /// Agent `index` is the last kill of the target: the rig flies at its head.
    void fireAt(int index) {
        // Kills equal to the target, 3 of 3, make this the last one needed. The counts, the struck
        // part and the position are static and go in before the player enables the rig, since the
        // launch reads them.
        UIcontrol::Leveltarget = 3;
        UIcontrol::Noofenemieskilled = 3;
        Finalbullet::Hitobj = &head(index).gameObject();
        Finalbullet::Finalcharacterpos = agentObject(index).transform().position();
        player().Enablefinalbulletnow();
    }
    void untilStruck() {
        // The cap of 1000 frames is 20 s, beyond the ten seconds after which a flight ends by
        // itself. The `ASSERT_TRUE` below leaves only this helper, so a failed strike is recorded
        // but the calling test runs on.
        for (int i = 0; i < 1000 && !rig().Lookcharacternow; ++i) {
            world.stepFrames(1);
        }
        ASSERT_TRUE(rig().Lookcharacternow);
    }
    // Half a frame is added before the cut to a whole number, as a quotient such as 2.9 / 0.02 may
    // come out just under 145 and lose a frame.
    void play(float seconds) { world.stepFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    bool cameraOn(const std::string& path) { return object(path).getComponent<engine::Camera>()->enabled(); }
    float armsScale() { return object("Player/CameraRig/Main Camera/Arms").transform().localScale().x; }
    bool rifleShown(int index) {
        // The models are named from 1 while the gun index counts from 0, so index 3 is `Rifle4`.
        return object("Player/CameraRig/Main Camera/FinalRifles/Rifle" + std::to_string(index + 1)).activeSelf();
    }
    /// A level whose secondary goal of `type` is still open.
    void openGoal(LevelTargetController::LevelTarget type) {
        auto* goal = world.createObject("Goal").addComponent<LevelTargetController>();
        goal->_LevelMultiTargetType = type;
        // Only the goal of the chosen type is left open; the other is marked as met so that it
        // can't hold the level back. For `DefuseBomb` the bomb flag is false and the hostage flag
        // true.
        goal->IsBombDefused = type != LevelTargetController::LevelTarget::DefuseBomb;
        goal->IsCivilionSaved = type != LevelTargetController::LevelTarget::SaveCivilion;
    }
};

TEST_F(FinalbulletAgentTest, TheLaunchSwapsTheCamerasShowsTheRifleOfTheGunIndexAndShrinksTheArms) {
    Upgradepage::Gunindexvalue = 3;
    fireAt(1);
    EXPECT_TRUE(object(kRig).activeSelf());
    EXPECT_TRUE(Finalbullet::IsFinalBullet);
    EXPECT_FALSE(cameraOn("Player/CameraRig/Main Camera"));
    EXPECT_FALSE(cameraOn("Player/CameraRig/Main Camera/Weapon Camera"));
    EXPECT_TRUE(cameraOn(kRig + std::string("/Follow Camera")));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rifleShown(i), i == 3) << i;
    }
    // The arms are hidden by a scale of zero, and the goal test checks that the scale returns to 1
    // with the controls.
    EXPECT_EQ(armsScale(), 0.0f);
    EXPECT_FALSE(rig().Bulletobj->isKinematic());
}

TEST_F(FinalbulletAgentTest, AGunIndexPastTheModelsShowsNoModel) {
    // Valid indices run from 0 to 9; these are the one below, the first one past the end and one
    // well past it.
    for (int index : {-1, 10, 19}) {
        Upgradepage::Gunindexvalue = index;
        // Called directly so that the choice of model is made again for each index without firing
        // a shot.
        rig().onEnable();
        for (int i = 0; i < 10; ++i) {
            EXPECT_FALSE(rifleShown(i)) << index << " " << i;
        }
    }
}

TEST_F(FinalbulletAgentTest, TheStrikeKillsTheLastAgentAndTheLevelCompletesThreeSecondsLaterPaidOnce) {
    // The total is read before the shot because only the difference counts: one reward exactly,
    // where a second payment would double it.
    const int32_t rewards = saved::getInt("TotalRewards");
    fireAt(2);
    untilStruck();
    // The bullet stores the body part it met, so the agent's health is found by going up through
    // the parents.
    EXPECT_EQ(rig().Characterobj->getComponentInParent<AIHealth>(), &health(2));
    EXPECT_TRUE(health(2).limp());
    EXPECT_FALSE(object(kRig + std::string("/Bullet")).activeSelf());
    // The checks at 2.9 s and 3.1 s enclose the 3 s delay, with room for the frame in which the
    // strike is noticed.
    play(2.9f);
    EXPECT_FALSE(hud().Levelcompleteset->activeSelf());
    play(0.2f);
    EXPECT_TRUE(hud().Levelcompleteset->activeSelf());
    // The reward list counts from 0, so entry 1 belongs to level 2, the one loaded in `SetUp`.
    EXPECT_EQ(saved::getInt("TotalRewards") - rewards, hud().LevelRewardvalues.at(1));

    // Another part entering the bullet afterwards changes nothing.
    engine::GameObject* struck = rig().Characterobj.get();
    // The trigger is raised by hand with a living agent's chest. The first strike has to stay the
    // only one, or one bullet could kill twice.
    rig().onTriggerEnter(*chest(1).gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(rig().Characterobj.get(), struck);
    EXPECT_FALSE(health(1).limp());
}

struct GoalCase {
    LevelTargetController::LevelTarget type;
    const char* banner;
};

TEST_F(FinalbulletAgentTest, WithTheBombOrHostageLeftTheControlsComeBackWithTheGoalsBanner) {
    const GoalCase cases[] = {
        {LevelTargetController::LevelTarget::DefuseBomb, "SEARCH AND REACH THE BOMB TO DIFFUSE"},
        {LevelTargetController::LevelTarget::SaveCivilion, "REACH THE HOSTAGE TO SAVE"},
    };
    for (const GoalCase& c : cases) {
        // The case before left a dead agent and its own goal object behind, so the level is loaded
        // again.
        SetUp();
        Upgradepage::Gunindexvalue = 0;
        openGoal(c.type);
        fireAt(1);
        untilStruck();
        // With a goal still open the wait after the strike is 2 s and not 3; the checks at 1.9 s
        // and 2.1 s enclose it.
        play(1.9f);
        EXPECT_TRUE(object(kRig).activeSelf()) << c.banner;
        play(0.2f);
        EXPECT_FALSE(object(kRig).activeSelf()) << c.banner;  // the player's controls took the rig away
        EXPECT_TRUE(cameraOn("Player/CameraRig/Main Camera")) << c.banner;
        EXPECT_TRUE(cameraOn("Player/CameraRig/Main Camera/Weapon Camera")) << c.banner;
        EXPECT_EQ(armsScale(), 1.0f) << c.banner;
        EXPECT_FALSE(rifleShown(0)) << c.banner;
        EXPECT_EQ(hud().Allcontrols->transform().localScale().x, 1.0f) << c.banner;
        EXPECT_TRUE(hud().G_TargetHelp->activeSelf()) << c.banner;
        EXPECT_EQ(hud().T_TargetHelpTxt->text, c.banner);
        // By 5.2 s after the strike the banner is gone, and the level has still not completed,
        // because the goal is open.
        play(3.1f);
        EXPECT_FALSE(hud().G_TargetHelp->activeSelf()) << c.banner;
        EXPECT_FALSE(hud().Levelcompleteset->activeSelf()) << c.banner;
    }
}

TEST_F(FinalbulletAgentTest, ReachingTheBombAfterTheKillsCompletesTheLevelTwoSecondsLater) {
    openGoal(LevelTargetController::LevelTarget::DefuseBomb);
    fireAt(3);
    untilStruck();
    // This goes past the 2 s at which the controls return, so the later completion can come only
    // from the goal being met.
    play(2.5f);
    LevelTargetController::_Instance->IsBombDefused = true;  // what the bomb's pick-up does
    GameManager::_Instance->CheckLevelFinish();
    // The delay now counts from the call to `CheckLevelFinish`, not from the strike.
    play(1.9f);
    EXPECT_FALSE(hud().Levelcompleteset->activeSelf());
    play(0.2f);
    EXPECT_TRUE(hud().Levelcompleteset->activeSelf());
}

// --- a scripted soldier killed last ---

class FinalbulletSoldierTest : public SoldierFixture {};

TEST_F(FinalbulletSoldierTest, TheLastScriptedSoldierFallsWhenTheBulletArrives) {
    loadSoldierYard(1);
    // The message starts at the head and climbs until an ancestor handles it, the way a hit on
    // that part reaches the soldier's script.
    object("Level1/Guard/Hips/Chest/Head").sendMessageUpwards("CheckHeadShot");
    ASSERT_TRUE(player().Finalbulletnow);
    // Kinematic bones hold the soldier in his pose. The shot alone must not release them; once the
    // bullet has struck, none may be kinematic, so that physics lets the body fall.
    EXPECT_TRUE(allKinematic("Guard"));  // still standing for the bullet
    auto* bullet = object(kRig).getComponent<Finalbullet>();
    for (int i = 0; i < 1200 && !bullet->Lookcharacternow; ++i) {
        world.stepFrames(1);
    }
    ASSERT_TRUE(bullet->Lookcharacternow);
    EXPECT_TRUE(noneKinematic("Guard"));
    EXPECT_TRUE(engine::Log::contains("DeadActionNow"));
}

}  // namespace
}  // namespace game::testing
