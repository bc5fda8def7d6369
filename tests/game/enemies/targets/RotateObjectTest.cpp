// Spinners turn at `speed` degrees a second about their axis; flippers tip to `rotateVal` about X a second in, back
// 2 s later, and again 2 s after that.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/targets/RotateObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

// Checks RotateObject's steady spin and its timed tipping by stepping frames and reading the
// rotation back. Each test gets its object from rotator, runs the world for a counted number of
// frames at 60 a second, and has turned reduce the rotation to one signed angle. The spin test
// compares the change over a second, the flipper test a timeline of moments.
class RotateObjectTest : public PlayerFixture {
protected:
    RotateObject& rotator(bool tween, RotateObject::rotateAxis axis, float speed, bool hit = false) {
        engine::GameObject& object = world.createObject("Rotator");
        // The object sleeps while the fields are filled in, so the component first wakes with its
        // final settings.
        object.setActive(false);
        auto* r = object.addComponent<RotateObject>();
        r->isRotateTween = tween;
        r->axis = axis;
        r->speed = speed;
        r->rotateVal = 80;
        r->isHit = hit;
        object.setActive(true);
        return *r;
    }

    // The angle turned from upright about `axis`, from the rotation itself (no Euler read-back).
    static float turned(const RotateObject& r, int axis) {
        // A probe along the measured axis would not move, so X and Y use forward and Z uses right.
        // Turned 30 degrees about X, forward becomes (0, -0.5, 0.87), and atan2(0.5, 0.87) gives
        // 30 back.
        const engine::Vec3 probe = axis == 2 ? engine::Vec3{1.0f, 0.0f, 0.0f} : engine::Vec3{0.0f, 0.0f, 1.0f};
        const engine::Vec3 seen = r.transform().localRotation() * probe;
        const float degrees = std::atan2(axis == 0 ? -seen.y : axis == 1 ? seen.x : seen.y,
                                         axis == 2 ? seen.x : seen.z) * 57.29578f;
        return degrees;
    }
};

TEST_F(RotateObjectTest, ASpinnerTurnsAboutItsOwnAxisAtItsSpeed) {
    const struct {
        RotateObject::rotateAxis axis;
        float speed;
        bool hit;
        float afterOneSecond;
    } cases[] = {
        {RotateObject::rotateAxis::X, 30.0f, false, 30.0f},
        {RotateObject::rotateAxis::Y, 45.0f, false, 45.0f},
        {RotateObject::rotateAxis::Z, 60.0f, false, 60.0f},
        {RotateObject::rotateAxis::Y, 45.0f, true, 0.0f},  // a target set up as hit stands still
    };
    for (const auto& c : cases) {
        const int axis = static_cast<int>(c.axis);
        SCOPED_TRACE(axis);
        RotateObject& r = rotator(false, c.axis, c.speed, c.hit);
        world.stepFrames(1);  // its first frame
        // Any turn made in the first frame is subtracted, which leaves exactly 60 frames to
        // compare.
        const float start = turned(r, axis);
        world.stepFrames(60);
        EXPECT_NEAR(turned(r, axis) - start, c.afterOneSecond, 0.5f);
        EXPECT_EQ(r.rotate, !c.hit);
        EXPECT_EQ(RotateObject::_instance.get(), &r);
        world.destroyImmediate(r.gameObject());
    }
}

TEST_F(RotateObjectTest, AFlipperTipsOverAndBackOnItsClock) {
    RotateObject& r = rotator(true, RotateObject::rotateAxis::Z, 0.5f);
    // The marks of 40 at 1.25 s and 3.25 s fit tips that begin at 1 s and 3 s and last 0.5 s, so
    // the speed passed above acts as a duration here.
    const struct {
        float at;
        float x;
    } timeline[] = {{0.9f, 0.0f}, {1.25f, 40.0f}, {1.6f, 80.0f}, {2.9f, 80.0f}, {3.25f, 40.0f},
                    {3.6f, 0.0f}, {4.9f, 0.0f},   {5.6f, 80.0f}, {7.6f, 0.0f},  {9.6f, 80.0f}};
    int framesRun = 0;
    for (const auto& t : timeline) {
        const int frame = static_cast<int>(t.at * 60.0f + 0.5f);
        world.stepFrames(frame - framesRun);
        framesRun = frame;
        EXPECT_NEAR(turned(r, 0), t.x, 2.0f) << "at " << t.at << " s";
        EXPECT_NEAR(turned(r, 1), 0.0f, 1e-2f) << "a flipper does not spin";
    }
}

}  // namespace
}  // namespace game::testing
