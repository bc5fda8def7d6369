// The movement joystick: the finger's place on the background as an input of length at most 1, the knob, the
// keyboard standing in while it is idle, and the finger ids it records.

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/playercontroller.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

using engine::Vec2;

// Puts a real joystick on a canvas and drives it through the interface's pointers or through touch
// input, then compares the input vector, the knob's offset and the static finger state.
class Joystick : public testing::PlayerFixture {
protected:
    // A 200 x 200 background whose pivot is its right and bottom edges, at (400, 100) on the screen.
    void SetUp() override {
        engine::GameObject& hud = canvas();
        // The background spans x 200 to 400 and y 100 to 300, so its centre is (300, 200) and each
        // half side is 100. The expected values in the tests follow from these numbers.
        engine::GameObject& bg = element("Joystick", hud, {400, 100}, {200, 200}, {1, 0});
        knob = &element("Knob", bg, {0, 0}, {80, 80});
        auto* k = knob->getComponent<engine::RectTransform>();
        // Moves the anchors from the lower-left corner that element sets to the middle, so an
        // anchored position of zero means a centred knob.
        k->anchorMin = k->anchorMax = Vec2(0.5f);
        stick = bg.addComponent<Virtualjoystick>();
        stick->Joystickimage = knob->getComponent<engine::Image>();
        // Runs one frame before the first pointer arrives, so the new components have been through
        // an update.
        world.stepFrames(1);
    }
    Vec2 knobAt() const { return knob->getComponent<engine::RectTransform>()->anchoredPosition; }

    Virtualjoystick* stick = nullptr;
    engine::GameObject* knob = nullptr;
};

TEST_F(Joystick, MapsThePointOnTheBackgroundToAnInputOfLengthAtMostOne) {
    struct Case {
        Vec2 at;
        float x, z;
    };
    // The input is the offset from the centre over the half side: (350, 150) is (50, -50) away and
    // gives (0.5, -0.5). The corner gives (-1, 1), whose length 1.414 is over 1, so it is scaled
    // back to (-0.7071, 0.7071).
    const Case cases[] = {
        {{300, 200}, 0.0f, 0.0f},         // centre
        {{400, 200}, 1.0f, 0.0f},         // middle of the right edge
        {{200, 300}, -0.7071f, 0.7071f},  // top-left corner
        {{350, 150}, 0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.at.x) + "," + ::testing::PrintToString(c.at.y));
        ui().pointerDown(1, c.at);
        EXPECT_NEAR(stick->inputvector.x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(stick->inputvector.y, 0.0f);
        EXPECT_NEAR(stick->inputvector.z, c.z, 1e-3f);
        EXPECT_NEAR(stick->Horizontal(), c.x, 1e-3f);
        // The knob moves by the input times 100, so full deflection puts its centre on the
        // background's edge.
        EXPECT_NEAR(knobAt().x, c.x * 100.0f, 0.1f);
        EXPECT_NEAR(knobAt().y, c.z * 100.0f, 0.1f);
        EXPECT_TRUE(Virtualjoystick::isJoystickmoving);
        // Releasing must clear the input, the knob and the moving flag, which also lets the next
        // case start from rest.
        ui().pointerUp(1, c.at);
        EXPECT_EQ(stick->inputvector, engine::Vec3(0.0f));
        EXPECT_EQ(knobAt(), Vec2(0.0f));
        EXPECT_FALSE(Virtualjoystick::isJoystickmoving);
    }
}

TEST_F(Joystick, ADragPastTheBackgroundKeepsSteeringAtFullLength) {
    ui().pointerDown(2, {300, 200});
    ui().pointerMove(2, {700, 200});
    EXPECT_NEAR(stick->inputvector.x, 1.0f, 1e-4f);
    // The offset is (600, 450), or (6, 4.5) in half sides with length 7.5, which shrinks to (0.8,
    // 0.6): the direction stays and the length becomes 1.
    ui().pointerMove(2, {900, 650});
    EXPECT_NEAR(engine::math::length(stick->inputvector), 1.0f, 1e-4f);
    EXPECT_GT(stick->inputvector.x, 0.0f);
    EXPECT_GT(stick->inputvector.z, 0.0f);
}

TEST_F(Joystick, TheKeyboardStandsInWhileTheJoystickIsIdle) {
    input().keyDown("D");
    input().keyDown("W");
    // A whole second leaves time for a key axis that builds up gradually to reach 1.
    world.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
    // This point is 50 left of the centre at the same height, so the input is (-0.5, 0). The
    // keyboard is consulted per axis: sideways comes from the finger, forward from the W key.
    ui().pointerDown(1, {250, 200});
    EXPECT_FLOAT_EQ(stick->Horizontal(), -0.5f) << "a finger on the joystick wins";
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f) << "its zero forward axis leaves the keys";
}

TEST_F(Joystick, RemembersTheLastFingerOnTheScreen) {
    // Finger 4 lands right of the background and finger 7 on its centre, so the recorded id should
    // be 7.
    input().touch(4, engine::TouchPhase::Began, {900, 300});
    input().touch(7, engine::TouchPhase::Began, {300, 200});
    world.stepFrames(1);  // the interface presses the joystick with finger 7
    EXPECT_EQ(Virtualjoystick::Fingerid, 7);
    Virtualjoystick::StoreFingerId1();
    EXPECT_EQ(Virtualjoystick::Fingerid1, 7);
    input().touch(7, engine::TouchPhase::Ended, {300, 200});
    world.stepFrames(1);
    // Finger 4 is still down here; lifting the joystick's finger clears the id instead of falling
    // back to the other one.
    EXPECT_EQ(Virtualjoystick::Fingerid, -1);
}

}  // namespace
}  // namespace game
