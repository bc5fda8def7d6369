#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {

void expectVec(const Vec3& actual, const Vec3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace

TEST(Math, EulerTurnsForwardAsTheAxesSay) {
    struct Case {
        Vec3 euler;
        Vec3 forward;  // where +Z ends up, worked out by hand
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},     // yaw right
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},    // positive pitch tilts forward down
        {{-45, 0, 0}, {0, s, s}},
        {{0, 0, 90}, {0, 0, 1}},     // roll leaves forward alone
        {{45, 90, 0}, {s, -s, 0}},   // pitch first, then yaw: down and to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectVec(math::fromEuler(c.euler) * math::kForward, c.forward);
    }
    // Roll about Z turns the right axis up.
    expectVec(math::fromEuler(0, 0, 90) * math::kRight, {0, 1, 0});
}

TEST(Math, EulerRoundTripsIntoZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-30, 200, 45}, {80, 359, 1}, {0, 0, 0}, {-10, -10, -10}, {30, 720, 0}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Vec3 back = math::toEuler(math::fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_NEAR(back[i], math::wrapDegrees(e[i]), 1e-3f);
        }
    }
}

TEST(Math, EulerAtStraightDownKeepsTheHeading) {
    const Quat q = math::fromEuler(90, 30, 0);
    const Vec3 back = math::toEuler(q);
    EXPECT_NEAR(back.x, 90.0f, 1e-2f);
    // Looking straight down, yaw and roll mix; z is taken as 0 and the heading goes into y.
    EXPECT_NEAR(math::angleBetween(math::fromEuler(back), q), 0.0f, 0.1f);
}

TEST(Math, LookRotationPointsForwardWithUpKept) {
    const Vec3 dir = math::normalized(Vec3(1, 1, 1));
    const Quat q = math::lookRotation(dir);
    expectVec(q * math::kForward, dir);
    // Up stays in the plane of forward and world up, on world up's side; right stays level.
    EXPECT_NEAR((q * math::kRight).y, 0.0f, 1e-5f);
    EXPECT_GT((q * math::kUp).y, 0.0f);
    // Yaw 90 read back from a look to +X.
    expectVec(math::toEuler(math::lookRotation({1, 0, 0})), {0, 90, 0}, 1e-3f);
    // A look down 45 degrees forward is pitch 45.
    expectVec(math::toEuler(math::lookRotation({0, -1, 1})), {45, 0, 0}, 1e-3f);
    // Forward parallel to up still gives a valid rotation that looks that way.
    expectVec(math::lookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});
    // The formula right = (forward.z, 0, -forward.x) holds for a level heading.
    const Vec3 f = math::normalized(Vec3(0.6f, 0.0f, 0.8f));
    expectVec(math::lookRotation(f) * math::kRight, {f.z, 0, -f.x});
}

TEST(Math, InterpolationClampsItsFactor) {
    EXPECT_FLOAT_EQ(math::lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(math::lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(math::lerp(2.0f, 4.0f, 0.25f), 2.5f);
    const Quat a = math::identity();
    const Quat b = math::fromEuler(0, 90, 0);
    EXPECT_NEAR(math::angleBetween(math::nlerp(a, b, 2.0f), b), 0.0f, 1e-3f);
    EXPECT_NEAR(math::angleBetween(math::slerp(a, b, 0.5f), math::fromEuler(0, 45, 0)), 0.0f, 1e-2f);
    EXPECT_FLOAT_EQ(math::deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(math::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
}
