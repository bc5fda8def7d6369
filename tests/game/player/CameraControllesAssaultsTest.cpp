// The aim camera's touch look: the look step per drag, the fingers that belong to the HUD's controls, the pitch
// limits, pausing, the start rotation per level and the field of view easing towards the rifle's target.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Render.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Checkslidervalue.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/CameraControllesAssaults.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// Every test builds its own camera through `makeCamera` or by hand and then reads `rotationX` and
// `rotationY`, the wanted yaw and pitch, apart from the rotation shown on the transform, which
// follows them later.
class CameraLook : public testing::PlayerFixture {
protected:

    // The object stays inactive until the start rotation, the limits and the field of view are
    // set, so the component first wakes with them in place. The one frame at the end lets it start
    // before a test reads or drags it.
    CameraControllesAssaults& makeCamera(float yaw = 0.0f, float pitch = 0.0f) {
        engine::GameObject& object = world.createObject("Main Camera");
        object.setActive(false);
        object.addComponent<engine::Camera>()->fieldOfView = 60.0f;
        auto* look = object.addComponent<CameraControllesAssaults>();
        look->rotationX = yaw;
        look->rotationY = pitch;
        look->_minYAngle = -30.0f;
        look->_maxYAngle = 30.0f;
        object.setActive(true);
        world.stepFrames(1);
        return *look;
    }

    // A drag of `dx`, `dy` reference pixels by one finger, from a press in the middle of the screen.
    void drag(int finger, Vec2 from, Vec2 by) {
        // The finger is left down on purpose: a test can move it further, and has to end it itself
        // before the same finger is pressed again.
        touch(finger, TouchPhase::Began, from);
        touch(finger, TouchPhase::Moved, from + by);
    }
};

TEST_F(CameraLook, OnePercentOfTheScreenTurnsTheWantedYawByTheSensitivityStep) {
    struct Case {
        int32_t step;
        float degrees;  // 1.5 x 0.01 x (1 / 1.15) x sensitivity
    };
    // The expected degrees follow from a sensitivity of 200 at step 0, 700 at step 4 and 1050 at
    // step 10. Step 4, for example, gives 1.5 x 0.01 x (1 / 1.15) x 700 = 9.1304.
    const Case cases[] = {{0, 2.6087f}, {4, 9.1304f}, {10, 13.6957f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Checkslidervalue::Sensitivityvalue = c.step;
        CameraControllesAssaults& look = makeCamera();
        // 12.8 of the 1280 reference pixels across is the one percent in the formula; with no
        // vertical part the pitch has to stay at exactly 0.
        drag(1, {600, 300}, {12.8f, 0.0f});
        EXPECT_NEAR(look.rotationX, c.degrees, 1e-3f);
        EXPECT_FLOAT_EQ(look.rotationY, 0.0f);
        touch(1, TouchPhase::Ended, {612.8f, 300});
        world.destroyImmediate(look.gameObject());
    }
}

TEST_F(CameraLook, TwoFingersEachTurnWithTheFactorOfTwoFingers) {
    CameraControllesAssaults& look = makeCamera();
    // Both presses go in before one frame and both moves before the next, so two fingers are down
    // whenever a movement is handled. Two calls of `drag` would press and move the first finger
    // before the second one lands.
    input().touch(1, TouchPhase::Began, {300, 300});
    input().touch(2, TouchPhase::Began, {900, 300});
    world.stepFrames(1);
    input().touch(1, TouchPhase::Moved, {312.8f, 300});
    input().touch(2, TouchPhase::Moved, {912.8f, 300});
    world.stepFrames(1);
    // Each finger adds 1.5 x 0.01 x (2 / 1.15) x 200.
    EXPECT_NEAR(look.rotationX, 2.0f * 5.2174f, 1e-3f);
}

TEST_F(CameraLook, AFingerThatLandsOnTheJoystickNeverTurnsTheCameraUntilLifted) {
    CameraControllesAssaults& look = makeCamera();
    engine::GameObject& hud = canvas();
    element("Joystick", hud, {150, 150}, {200, 200});
    element("Zoomslider", hud, {1200, 400}, {60, 300});

    drag(3, {150, 150}, {400, 0});  // lands on the joystick and slides far off it
    // (900, 500) is clear of both controls, so the finger is judged by where it was pressed and
    // not by where it is now.
    touch(3, TouchPhase::Moved, {900, 500});
    EXPECT_FLOAT_EQ(look.rotationX, 0.0f);
    EXPECT_FLOAT_EQ(look.rotationY, 0.0f);
    EXPECT_EQ(look.Ignorevalue, 3);

    // A second finger off the controls looks while the joystick finger stays held, and keeps looking once an
    // earlier finger has lifted.
    drag(4, {640, 360}, {12.8f, 0});
    // The held joystick finger turns nothing but still counts in the factor, 2 / 1.15, so the same
    // 12.8 pixels give 5.2174 degrees and not 2.6087.
    EXPECT_NEAR(look.rotationX, 1.5f * 0.01f * (2.0f / 1.15f) * 200.0f, 1e-3f);
    touch(3, TouchPhase::Ended, {900, 500});
    // The field holds the id of the finger being ignored, 3 until now, and goes back to -1 once
    // that finger lifts.
    EXPECT_EQ(look.Ignorevalue, -1);
    const float before = look.rotationX;
    // Finger 4 stood at 652.8 after its drag, so this is another 12.8 pixels.
    touch(4, TouchPhase::Moved, {665.6f, 360});
    EXPECT_NEAR(look.rotationX - before, 2.6087f, 1e-3f) << "one finger on the screen again";

    drag(5, {1200, 400}, {0, 100});  // the zoom slider's finger too
    EXPECT_EQ(look.Ignorevalue, 5);
}

TEST_F(CameraLook, PausedOrSuspendedTheCameraStandsStill) {
    CameraControllesAssaults& look = makeCamera(10.0f, 5.0f);
    world.stepSeconds(3.0f);  // let the shown rotation settle on the wanted one
    const engine::Quat settled = look.transform().localRotation();
    // Each pass sets one stop and clears the other, so the time scale and the flag are both shown
    // to be enough alone.
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "time scale 0" : "Ignorenow");
        engine::Time::setScale(paused ? 0.0f : 1.0f);
        CameraControllesAssaults::Ignorenow = !paused;
        // At sensitivity 200 this drag would turn the yaw by about 20 degrees if it were let
        // through.
        drag(1, {600, 300}, {100, 60});
        world.stepFrames(10);
        EXPECT_FLOAT_EQ(look.rotationX, 10.0f);
        EXPECT_FLOAT_EQ(look.rotationY, 5.0f);
        EXPECT_LT(engine::math::angleBetween(look.transform().localRotation(), settled), 1e-3f);
        touch(1, TouchPhase::Ended, {700, 360});
    }
}

TEST_F(CameraLook, PitchStaysWithinItsLimitsWidenedByTheFieldOfView) {
    CameraControllesAssaults& look = makeCamera();
    drag(1, {600, 100}, {0, 600});
    // The upper limit is 30 + 60 / 20 = 33 at a field of view of 60, and the lower one below is
    // -30 + 60 / 40 = -28.5, so each limit has its own divisor.
    EXPECT_FLOAT_EQ(look.rotationY, 30.0f + 60.0f / 20.0f);
    touch(1, TouchPhase::Moved, {600, 0});
    touch(1, TouchPhase::Moved, {600, 700});
    // One stroke down covers more than the whole span between the limits, so the pitch ends on the
    // lower one whatever the strokes before it left.
    touch(1, TouchPhase::Moved, {600, 0});
    EXPECT_FLOAT_EQ(look.rotationY, -30.0f + 60.0f / 40.0f);
}

TEST_F(CameraLook, TheShownRotationChasesTheWantedOneAndPitchIsAppliedNegated) {
    CameraControllesAssaults& look = makeCamera(90.0f, 20.0f);
    EXPECT_NEAR(look.transform().localEulerAngles().y, 90.0f, 0.1f);
    // `deltaAngle` makes the check independent of whether the Euler angle is reported as -20 or as
    // 340.
    EXPECT_NEAR(engine::math::deltaAngle(0.0f, look.transform().localEulerAngles().x), -20.0f, 0.1f);
    look.rotationX = 120.0f;
    world.stepFrames(1);
    // `FinalRotWithLerp.x` is the shown yaw. One frame at 1/60 s covers 2 / 60 of the 30 degrees
    // still to go, so it should stand near 91.
    const float oneFrame = look.FinalRotWithLerp.x;
    EXPECT_GT(oneFrame, 90.0f);
    EXPECT_LT(oneFrame, 92.0f) << "moves by 2 x frame time of the way";
    world.stepSeconds(5.0f);
    EXPECT_NEAR(look.transform().localEulerAngles().y, 120.0f, 0.05f) << "up to the breathing drift";
}

TEST_F(CameraLook, StartRotationComesFromTheLevelListWhileTheLevelIsOnIt) {
    engine::GameObject& levels = world.createObject("Levels");
    // Levels count from 1 and the list from 0, so level 2 takes the second pair, {135, -10}, over
    // the configured {7, 3}.
    levels.addComponent<Levelshandler>()->CameraRotationValuesList = {{45, 5}, {135, -10}};
    struct Case {
        int32_t level;
        float yaw, pitch;
    };
    const Case cases[] = {{2, 135, -10}, {3, 7, 3}};  // 3 is past the list: the configured rotation
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelselectionPage::CurrentLevel = c.level;
        CameraControllesAssaults& look = makeCamera(7.0f, 3.0f);
        EXPECT_FLOAT_EQ(look.rotationX, c.yaw);
        EXPECT_FLOAT_EQ(look.rotationY, c.pitch);
        // The handler is given the rotation actually used, also when the level is past the list.
        EXPECT_EQ(levels.getComponent<Levelshandler>()->MainPlayerCameraAngle,
                  engine::Vec3(c.yaw, c.pitch, 0.0f));
        world.destroyImmediate(look.gameObject());
    }
}

TEST_F(CameraLook, ChallengeLevelsSwingToTheirOwnStartRotation) {
    UIcontrol::isChallengeMode = true;
    LevelselectionPage::CurrentLevel = 2;
    // The camera is built by hand because the per-level arrays must be filled before the object
    // wakes. Level 2 reads their second entries, 200 and 15.
    engine::GameObject& object = world.createObject("Main Camera");
    object.setActive(false);
    object.addComponent<engine::Camera>();
    auto* look = object.addComponent<CameraControllesAssaults>();
    look->Cam_X_RotationVal = {10, 200};
    look->Cam_Y_RotationVal = {0, 15};
    object.setActive(true);
    world.stepFrames(1);
    EXPECT_FLOAT_EQ(look->rotationX, 200.0f);
    EXPECT_FLOAT_EQ(look->rotationY, 15.0f);
    EXPECT_LT(look->FinalRotWithLerp.x, 10.0f) << "the shown rotation starts at the configured one and swings";
}

TEST_F(CameraLook, FieldOfViewEasesTowardsTheSharedTargetAndSnapsWithinADegree) {
    CameraControllesAssaults& look = makeCamera();
    auto* camera = look.gameObject().getComponent<engine::Camera>();
    // The target is static, so it is set on the class and the camera eases to it at 20 degrees a
    // second. After 30 frames it has come from 60 to 50; it gets within a degree of 45 after about
    // 42 frames and snaps, where easing on for all 60 would overshoot to 40.
    CameraControllesAssaults::_targetFieldOfView = 45.0f;
    world.stepFrames(30);
    EXPECT_NEAR(camera->fieldOfView, 60.0f - 30.0f / 60.0f * 20.0f, 0.05f);
    world.stepFrames(30);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

}  // namespace
}  // namespace game
