/*
 * Each test feeds raw key, mouse or touch events to the input system of a small world, steps the
 * world by one frame and reads the state back by key, axis, button or touch index. Events take
 * effect at the step, so a read made before it still sees the previous state. Press and release
 * edges last one frame, which makes the order of event, step and check matter throughout.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// The world is declared before the input reference because the reference's initialiser calls into
// it, and members are built in the order of declaration.
class InputTest : public testing::Test {
protected:
    World world;
    Input& input = world.addSystem<Input>();
    void frame() { world.step(0.1f); }  // a tenth of a second a frame keeps the axis arithmetic round
};

}  // namespace

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    input.keyDown("f");
    EXPECT_FALSE(input.getKey("F")) << "events wait for the next frame";
    frame();
    EXPECT_TRUE(input.getKeyDown("F")) << "names match in any case";
    EXPECT_TRUE(input.getKey("F"));
    frame();
    EXPECT_FALSE(input.getKeyDown("F"));
    EXPECT_TRUE(input.getKey("F"));
    input.keyUp("F");
    frame();
    EXPECT_FALSE(input.getKey("F"));
    EXPECT_TRUE(input.getKeyUp("F"));
    frame();
    EXPECT_FALSE(input.getKeyUp("F"));
}

TEST_F(InputTest, TapPressedAndReleasedBetweenFramesIsNotLost) {
    // A tap is a press and a release in one call. The press edge shows in the next frame and the
    // release edge in the one after, so neither hides the other.
    input.keyTap("Space");
    frame();
    EXPECT_TRUE(input.getKeyDown("Space"));
    EXPECT_TRUE(input.getButtonDown("Jump"));
    frame();
    EXPECT_TRUE(input.getKeyUp("Space"));
    EXPECT_FALSE(input.getButton("Jump"));

    // Down and up fed in the same gap between frames: down this frame, up the next.
    input.keyDown("Escape");
    input.keyUp("Escape");
    frame();
    EXPECT_TRUE(input.backKeyDown());
    frame();
    EXPECT_TRUE(input.getKeyUp("Escape"));
}

TEST_F(InputTest, AxesFromKeysEaseAndSnapOnReversal) {
    struct Step {
        const char* down;  // key pressed before the frame (nullptr: none)
        const char* up;    // key released before the frame
        float horizontal;
        float raw;
    };
    // Three units a second at 0.1 s a frame: 0.3 a frame toward the keys' value.
    const Step steps[] = {
        {"D", nullptr, 0.3f, 1.0f},
        {nullptr, nullptr, 0.6f, 1.0f},
        {nullptr, nullptr, 0.9f, 1.0f},
        {nullptr, nullptr, 1.0f, 1.0f},
        {"A", nullptr, 0.7f, 0.0f},   // both held: they cancel, and the axis eases back
        {nullptr, "D", -0.3f, -1.0f}, // reversal snaps through zero
        {nullptr, "A", 0.0f, 0.0f},
    };
    // The rows share one input state, so their order matters. Row four would reach 0.9 + 0.3 = 1.2
    // and is held at 1.0. With A added the target is 0 and 1.0 falls to 0.7. Releasing D leaves A
    // alone, and the value restarts from 0 instead of 0.7, giving -0.3.
    for (const Step& s : steps) {
        if (s.down) {
            input.keyDown(s.down);
        }
        if (s.up) {
            input.keyUp(s.up);
        }
        frame();
        SCOPED_TRACE(testing::Message() << "down " << (s.down ? s.down : "-") << " up " << (s.up ? s.up : "-"));
        EXPECT_NEAR(input.getAxisRaw("Horizontal"), s.raw, 1e-6f);
        EXPECT_NEAR(input.getAxis("Horizontal"), s.horizontal, 1e-5f);
    }
    input.keyDown("Up");
    frame();
    EXPECT_NEAR(input.getAxis("vertical"), 0.3f, 1e-5f);
    EXPECT_EQ(input.getAxis("Nonsense"), 0.0f);
}

TEST_F(InputTest, TouchPhasesMoveThroughBeganMovedStationaryEnded) {
    input.touch(3, TouchPhase::Began, {100, 100});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    // Two moves fall in one gap: from (100, 100) to (130, 90) the sum is (30, -10), while the last
    // move alone would give (20, -5).
    input.touch(3, TouchPhase::Moved, {110, 95});
    input.touch(3, TouchPhase::Moved, {130, 90});
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(30, -10)) << "moves between frames add up";
    frame();
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(0, 0));
    input.touch(3, TouchPhase::Ended, {130, 90});
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, SecondFingerNeedsMultiTouch) {
    input.multiTouchEnabled = false;
    input.touch(1, TouchPhase::Began, {10, 10});
    input.touch(2, TouchPhase::Began, {500, 300});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);
    input.multiTouchEnabled = true;
    // Finger 1 needs no new event here, as it is still down from the earlier frame; finger 2
    // begins again and makes the count two.
    input.touch(2, TouchPhase::Began, {500, 300});
    frame();
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputTest, MouseButtonAndFire1) {
    input.mouseButton(0, true);
    input.setMousePosition({640, 360});
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_EQ(input.mousePosition(), Vec2(640, 360));
    input.mouseButton(0, false);
    frame();
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getButton("Fire1"));
    // The mouse button is already up, so the key alone must account for Fire1.
    input.keyDown("Left Ctrl");
    frame();
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getMouseButton(7)) << "an unknown button is simply not held";
}
