// The bot's hands work the player's own controls: a finger dragged off the controls turns the look by what the
// bot asks, through the scope as at the hip, and the movement keys follow the way it wants to walk.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "game/bot/BotHands.h"
#include "game/hud/UIcontrol.h"
#include "game/player/CameraControllesAssaults.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class BotHandsTest : public PlayerFixture {
protected:
    CameraControllesAssaults& look() { return *CameraControllesAssaults::myScript.get(); }
};

TEST_F(BotHandsTest, AFingerDragTurnsTheWantedLookByWhatIsAsked) {
    struct Case {
        float fieldOfView;  // the rifle's target: the hip's, or a scope's
        engine::Vec2 turn;  // yaw, upward pitch
    };
    const Case cases[] = {{60.0f, {25.0f, -8.0f}}, {60.0f, {-120.0f, 12.0f}}, {10.0f, {3.0f, 1.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldOfView);
        SCOPED_TRACE(c.turn.x);
        loadYard();
        bot::Hands hands(world);
        CameraControllesAssaults::_targetFieldOfView = c.fieldOfView;
        const engine::Vec2 wanted = engine::Vec2(look().rotationX, look().rotationY) + c.turn;
        for (int frame = 0; frame < 120; ++frame) {
            hands.turn(wanted - engine::Vec2(look().rotationX, look().rotationY));
            world.stepFrames(1);
        }
        EXPECT_NEAR(look().rotationX, wanted.x, 0.05f);
        EXPECT_NEAR(look().rotationY, wanted.y, 0.05f);
        hands.releaseAll();
        world.stepFrames(2);  // the lifted finger reads as ended for one frame, then is gone
        EXPECT_EQ(input().touchCount(), 0);
    }
}

TEST_F(BotHandsTest, TheMovementKeysFollowTheWayToWalkRelativeToTheView) {
    struct Case {
        float yaw;  // degrees the view is turned
        engine::Vec3 way;
        bool w, a, s, d;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 1}, true, false, false, false},
        {0.0f, {1, 0, 1}, true, false, false, true},
        {90.0f, {1, 0, 0}, true, false, false, false},  // facing +x, +x is ahead
        {90.0f, {0, 0, 1}, false, true, false, false},  // and +z to the left
        {180.0f, {0, 0, 1}, false, false, true, false},
        {0.0f, {0, 0, 0}, false, false, false, false},
    };
    loadYard();
    bot::Hands hands(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        look().rotationX = c.yaw;
        look().FinalRotWithLerp.x = c.yaw;
        world.stepFrames(1);
        hands.walk(c.way);
        world.stepFrames(1);
        EXPECT_EQ(input().getKey("W"), c.w);
        EXPECT_EQ(input().getKey("A"), c.a);
        EXPECT_EQ(input().getKey("S"), c.s);
        EXPECT_EQ(input().getKey("D"), c.d);
    }
}

TEST_F(BotHandsTest, ItPressesTheHudButtonsAndOnePointerLetsGoOfFireFirst) {
    loadYard();
    bot::Hands hands(world);
    hands.holdFire(true);
    EXPECT_TRUE(UIcontrol::Enableshoot);
    EXPECT_TRUE(hud().IsShootClicked);
    hands.aim(true);
    EXPECT_TRUE(UIcontrol::Enablezoom);
    EXPECT_FALSE(UIcontrol::Enableshoot) << "the zoom's press took the pointer off fire";
    hands.holdFire(true);
    EXPECT_TRUE(UIcontrol::Enableshoot) << "and it presses fire again when asked";
    hands.aim(true);
    EXPECT_TRUE(UIcontrol::Enablezoom) << "already aiming: no second press";
    hands.aim(false);
    EXPECT_FALSE(UIcontrol::Enablezoom);
    hands.releaseAll();
    EXPECT_FALSE(UIcontrol::Enableshoot);
}

}  // namespace
}  // namespace game::testing
