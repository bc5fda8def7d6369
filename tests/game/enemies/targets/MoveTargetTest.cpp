// Sliding targets: each leg lasts timeToMove along the one local axis, Y and Z ping-pong for ever, X either
// ping-pongs or, with passOver, crosses via the middle point, jumps back and starts again 2 s later.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/targets/MoveTarget.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

struct Sample {
    float at;     // seconds after the first frame
    float value;  // local coordinate on the axis then
};

struct SlideCase {
    const char* name;
    MoveTarget::moveAxis axis;
    bool passOver;
    float speed;  // units a second on a leg
    std::vector<Sample> samples;
};

class MoveTargetTest : public PlayerFixture {
protected:
    // A target on a rack that stands away from the origin and turned, so that only local coordinates add up.
    MoveTarget& slider(const SlideCase& c) {
        engine::GameObject& rack = world.createObject("Rack");
        rack.transform().setPosition({100.0f, 3.0f, -20.0f});
        rack.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        engine::GameObject& target = world.createObject("Target", &rack);
        target.setActive(false);
        target.transform().setLocalPosition(kStart);
        auto* mover = target.addComponent<MoveTarget>();
        mover->axis = c.axis;
        mover->passOver = c.passOver;
        mover->timeToMove = 2.0f;
        if (c.passOver) {
            mover->inititialPos = -6.0f;
            mover->middlePos = 0.0f;
            mover->finalPos = 6.0f;
            mover->middleWaitDelay = 1.0f;
        } else {
            mover->inititialPos = 1.0f;
            mover->finalPos = 4.0f;
        }
        target.setActive(true);
        return *mover;
    }

    static constexpr engine::Vec3 kStart{1.0f, 1.0f, 1.0f};
};

// Linear legs of 2 s. Ping-pong from 1: [0,2] to 1, [2,4] to 4, [4,6] to 1, ... The crossing from -6 (start at 1):
// [0,2] to -6, [2,4] to 0, wait to 5, [5,7] to 6, jump to -6, wait to 9, [9,11] to -6, [11,13] to 0, wait to
// 14, [14,16] to 6, jump to -6.
const std::vector<Sample> kPingPong = {{1.0f, 1.0f}, {3.0f, 2.5f}, {4.0f, 4.0f}, {5.0f, 2.5f}, {6.0f, 1.0f},
                                       {9.0f, 2.5f}, {12.0f, 4.0f}, {21.0f, 2.5f}, {22.0f, 1.0f}};
const std::vector<Sample> kCrossing = {{1.0f, -2.5f}, {3.0f, -3.0f}, {4.5f, 0.0f}, {6.0f, 3.0f},
                                       {7.5f, -6.0f}, {10.0f, -6.0f}, {12.0f, -3.0f}, {13.5f, 0.0f}, {15.0f, 3.0f}, {16.5f, -6.0f}};

TEST_F(MoveTargetTest, EachAxisFollowsItsCycleLegByLeg) {
    const SlideCase cases[] = {
        {"Y shuttles", MoveTarget::moveAxis::Y, false, 1.5f, kPingPong},
        {"Z shuttles", MoveTarget::moveAxis::Z, false, 1.5f, kPingPong},
        {"X without pass-over shuttles", MoveTarget::moveAxis::X, false, 1.5f, kPingPong},
        {"pass-over is for X only", MoveTarget::moveAxis::Y, true, 6.0f, {{3.0f, 0.0f}, {4.0f, 6.0f}, {5.0f, 0.0f}}},
        {"X crosses and jumps back", MoveTarget::moveAxis::X, true, 3.0f, kCrossing},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (engine::GameObject* old = world.find("Rack")) {
            world.destroyImmediate(*old);
        }
        MoveTarget& mover = slider(c);
        const int axis = static_cast<int>(c.axis);
        int framesRun = 0;
        for (const Sample& s : c.samples) {
            const int frame = static_cast<int>(s.at * 60.0f + 0.5f);
            world.stepFrames(frame - framesRun);
            framesRun = frame;
            const engine::Vec3 at = mover.transform().localPosition();
            // Each leg starts on the frame after the last one ended, so the cycle runs a frame late per leg.
            const float lateness = 0.06f + c.speed * (s.at / 2.0f) / 60.0f;
            EXPECT_NEAR(at[axis], s.value, lateness) << "at " << s.at << " s";
            for (int other = 0; other < 3; ++other) {
                if (other != axis) {
                    EXPECT_FLOAT_EQ(at[other], kStart[other]) << "axis " << other << " at " << s.at << " s";
                }
            }
        }
        EXPECT_EQ(MoveTarget::_instance.get(), &mover);
    }
}

}  // namespace
}  // namespace game::testing
