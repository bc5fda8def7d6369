/*
 * Runs position, rotation, scale and path tweens on objects in a small world and compares their
 * transforms, frame by frame, with numbers worked out by hand. A test starts a tween, steps the
 * world in frames of 0.25 s and reads the transform back, so a one-second linear leg gains a
 * quarter with each frame. Values on the way are compared within a tolerance, but ends often
 * exactly, because a finished tween must rest on its target and not merely near it. Callbacks
 * count into locals captured by reference, so those locals must outlive the last frame in which
 * the tween can call them.
 */
#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"
#include "engine/core/Transform.h"

using namespace tween_test;

namespace {

// Checks each axis on its own, so a failure names the axis. The tolerance is absolute: callers
// widen it for large coordinates and for angles.
void expectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(tween_Motion, MoveToGoesAtTheEasedPaceAndLandsExactlyOnTheTarget) {
    // Ends that a float lerp at 1 misses by a bit: a + (b - a) is not b.
    const Vec3 start(-1280.3f, 1.0f / 3.0f, 1000.1f);
    const Vec3 target(0.001f, -7.7f, 0.0003f);
    object.transform().setPosition(start);
    // easeOutQuad gives 1 - (1 - t)^2, so after two frames, at t = 0.5, three quarters of the way
    // is done. Near 1280 neighbouring floats lie about 1e-4 apart, hence the tolerance of 1e-3
    // there.
    tweens.moveTo(object, target, TweenParams().withTime(1.0f).withEase("easeOutQuad"));
    frames(2);
    expectVec(object.transform().position(), start + (target - start) * 0.75f, 1e-3f);
    frames(2);
    // Exact equality holds only if the last frame writes the target itself instead of an
    // interpolated value.
    EXPECT_EQ(object.transform().position(), target);
    EXPECT_FALSE(tweens.isTweening(object));
}

TEST_F(tween_Motion, LocalAndWorldMovesUnderAMovedParent) {
    struct Case {
        const char* name;
        bool local;
        bool from;
        Vec3 value;
        Vec3 endLocal;
        Vec3 endWorld;
    };
    // The parent stands at (10, 0, 0) scaled by 2; the child starts at local (1, 1, 0), world (12, 2, 0).
    const Case cases[] = {
        {"to, local", true, false, Vec3(3, 0, 0), Vec3(3, 0, 0), Vec3(16, 0, 0)},
        {"to, world", false, false, Vec3(3, 0, 0), Vec3(-3.5f, 0, 0), Vec3(3, 0, 0)},
        {"from, local", true, true, Vec3(0, -200, 0), Vec3(1, 1, 0), Vec3(12, 2, 0)},
        {"from, world", false, true, Vec3(0, -200, 0), Vec3(1, 1, 0), Vec3(12, 2, 0)},
    };
    // Each case builds its own parent and child, so no earlier tween or end position leaks into
    // the next. Local x = 3 is world 10 + 2 * 3 = 16, and world x = 3 is local (3 - 10) / 2 =
    // -3.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world.createObject(std::string("Parent ") + c.name);
        parent.transform().setPosition(Vec3(10, 0, 0));
        parent.transform().setLocalScale(Vec3(2.0f));
        GameObject& child = world.createObject("Child", &parent);
        child.transform().setLocalPosition(Vec3(1, 1, 0));

        const TweenParams params = linear().local(c.local);
        if (c.from) {
            tweens.moveFrom(child, c.value, params);
            // A "from" move shows its start at once, in its own space.
            const Vec3 shown = c.local ? child.transform().localPosition() : child.transform().position();
            expectVec(shown, c.value);
        } else {
            tweens.moveTo(child, c.value, params);
        }
        frames(2);
        const Vec3 startSpace = c.local ? Vec3(1, 1, 0) : Vec3(12, 2, 0);
        const Vec3 endSpace = c.local ? c.endLocal : c.endWorld;
        // A "from" move runs from the given value back to where the child stood. In world space
        // that is (0, -200, 0) to (12, 2, 0), so midway is (6, -99, 0).
        const Vec3 midway = c.from ? (c.value + endSpace) * 0.5f : (startSpace + endSpace) * 0.5f;
        expectVec(c.local ? child.transform().localPosition() : child.transform().position(), midway, 1e-4f);
        frames(2);
        // The end is checked in both spaces, whichever one the tween ran in.
        expectVec(child.transform().localPosition(), c.endLocal, 1e-4f);
        expectVec(child.transform().position(), c.endWorld, 1e-4f);
    }
}

TEST_F(tween_Motion, RotateToInLocalAndWorldSpace) {
    GameObject& parent = world.createObject("Turret");
    parent.transform().setEulerAngles(Vec3(0, 90, 0));
    GameObject& barrel = world.createObject("Barrel", &parent);

    // The parent is turned by 90, so local 45 ends as world 135.
    tweens.rotateTo(barrel, Vec3(0, 45, 0), linear().local());
    frames(2);
    expectVec(barrel.transform().localEulerAngles(), Vec3(0, 22.5f, 0), 1e-3f);
    frames(2);
    expectVec(barrel.transform().eulerAngles(), Vec3(0, 135, 0), 1e-3f);

    // Starts from the world angle of 135 left by the first tween. World 270 less the parent's 90
    // leaves local 180.
    tweens.rotateTo(barrel, Vec3(0, 270, 0), linear());
    frames(4);
    expectVec(barrel.transform().eulerAngles(), Vec3(0, 270, 0), 1e-3f);
    expectVec(barrel.transform().localEulerAngles(), Vec3(0, 180, 0), 1e-3f);
}

// 0 and 360 degrees are the same orientation, so blending orientations would not move at all.
// Blending the angles gives 90 after one frame and 180 after two.
TEST_F(tween_Motion, RotationInterpolatesTheAnglesSoAFullTurnSpins) {
    tweens.rotateTo(object, Vec3(0, 360, 0), linear());
    frames(1);
    expectVec(object.transform().localEulerAngles(), Vec3(0, 90, 0), 1e-3f);
    frames(1);
    expectVec(object.transform().localEulerAngles(), Vec3(0, 180, 0), 1e-3f);
}

TEST_F(tween_Motion, ScaleFromShowsTheStartAtOnceEvenDuringTheDelay) {
    object.transform().setLocalScale(Vec3(1.0f));
    tweens.scaleFrom(object, Vec3(0.0f), linear(0.5f).withDelay(0.5f));
    EXPECT_EQ(object.transform().localScale(), Vec3(0.0f));
    // Two frames use up the delay exactly and leave nothing over, so the scale is still at its
    // start. The third frame is then half of the 0.5 s leg.
    frames(2);
    EXPECT_EQ(object.transform().localScale(), Vec3(0.0f));
    frames(1);
    expectVec(object.transform().localScale(), Vec3(0.5f));
    frames(1);
    EXPECT_EQ(object.transform().localScale(), Vec3(1.0f));
}

TEST_F(tween_Motion, DelayWaitsAndItsLeftoverCountsTowardTheFirstFrame) {
    int starts = 0;
    tweens.moveTo(object, Vec3(10, 0, 0), linear().withDelay(0.3f).withOnStart([&] { ++starts; }));
    frames(1);
    EXPECT_EQ(object.transform().position(), Vec3(0.0f));
    EXPECT_EQ(starts, 0);
    // A tween still waiting out its delay already counts as tweening.
    EXPECT_TRUE(tweens.isTweening(object));
    frames(1);  // 0.5 s: 0.2 s past the delay
    EXPECT_EQ(starts, 1);
    expectVec(object.transform().position(), Vec3(2, 0, 0));
    // 0.45 s past the delay, hence 4.5 of the 10 units.
    frames(1);
    expectVec(object.transform().position(), Vec3(4.5f, 0, 0));
    frames(10);
    EXPECT_EQ(starts, 1);
}

// The delay ends on the second frame with nothing left over, so the third is a quarter of the leg:
// 6 + (10 - 6) * 0.25 = 7. A start read when the tween was made would give 2.5.
TEST_F(tween_Motion, ToTweenReadsItsStartWhenTheDelayEnds) {
    tweens.moveTo(object, Vec3(10, 0, 0), linear().withDelay(0.5f));
    frames(1);
    object.transform().setPosition(Vec3(6, 0, 0));  // something else moves it while the tween waits
    frames(2);
    expectVec(object.transform().position(), Vec3(7, 0, 0));
}

// One leg covers 4 units in four frames, one unit a frame. A restart shows 0 on the frame that
// ends a leg, not 4, because the next leg has begun; only the last leg rests on its end.
// LoopType::None ignores the leg count.
TEST_F(tween_Motion, LoopsCountLegs) {
    struct Case {
        const char* name;
        LoopType loop;
        int legs;
        std::vector<float> xs;  // position after each frame; the tween completes on the last
    };
    const Case cases[] = {
        {"once", LoopType::None, 5, {1, 2, 3, 4}},
        {"restart twice", LoopType::Restart, 2, {1, 2, 3, 0, 1, 2, 3, 4}},
        {"restart, count 0 plays once", LoopType::Restart, 0, {1, 2, 3, 4}},
        {"ping-pong there and back", LoopType::PingPong, 2, {1, 2, 3, 4, 3, 2, 1, 0}},
        {"ping-pong three legs", LoopType::PingPong, 3, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& target = world.createObject(c.name);
        int completions = 0;
        tweens.moveTo(target, Vec3(4, 0, 0),
                      linear().withLoop(c.loop, c.legs).withOnComplete([&] { ++completions; }));
        for (size_t i = 0; i < c.xs.size(); ++i) {
            // Checked before each frame, so completing even one frame early fails.
            EXPECT_EQ(completions, 0) << "before frame " << i;
            frames(1);
            EXPECT_NEAR(target.transform().position().x, c.xs[i], 1e-5f) << "frame " << i;
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(target.transform().position().x, c.xs.back());
        // Further frames must neither move the object nor report completion again.
        frames(4);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(target.transform().position().x, c.xs.back());
    }
}

TEST_F(tween_Motion, EndlessPingPongNeverCompletesAndStaysBetweenItsEnds) {
    int completions = 0;
    // Without a leg count the loop has no end.
    tweens.scaleTo(object, Vec3(1.1f, 1.1f, 1.0f),
                   linear(0.5f).withLoop(LoopType::PingPong).withOnComplete([&] { ++completions; }));
    for (int i = 0; i < 41; ++i) {
        frames(1);
        EXPECT_GE(object.transform().localScale().x, 1.0f - 1e-6f);
        EXPECT_LE(object.transform().localScale().x, 1.1f + 1e-6f);
    }
    // 41 quarter seconds of half-second legs: the middle of the 21st leg, going out.
    EXPECT_NEAR(object.transform().localScale().x, 1.05f, 1e-5f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tweens.isTweening(object));
}

// Legs of 0.05 s fit five times into one frame, but only three are asked for: 0 to 1, back to 0,
// and to 1 again. The time left over is dropped, and completion is reported once.
TEST_F(tween_Motion, ALongFrameFinishesSeveralShortLegs) {
    int completions = 0;
    tweens.moveTo(object, Vec3(1, 0, 0), linear(0.05f).withLoop(LoopType::PingPong, 3).withOnComplete([&] {
        ++completions;
    }));
    frames(1);  // five legs' worth of time: three legs, done
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object.transform().position(), Vec3(1, 0, 0));
}

TEST_F(tween_Motion, MoveAlongPathPassesThroughEveryPointAndEndsOnTheLast) {
    // Straight path of equal legs: the even pace reaches each point at its share of the time.
    const std::vector<Vec3> points = {Vec3(2, 0, 0), Vec3(4, 0, 0), Vec3(6, 0, 0), Vec3(8, 0, 0)};
    int completions = 0;
    // The path starts where the object stands, at the origin, so four points make four equal
    // stretches of 0.25 s each.
    tweens.moveAlongPath(object, points, linear().withOnComplete([&] { ++completions; }));
    for (int i = 0; i < 3; ++i) {
        frames(1);
        expectVec(object.transform().position(), points[static_cast<size_t>(i)], 1e-4f);
    }
    frames(1);
    EXPECT_EQ(object.transform().position(), points.back());
    EXPECT_EQ(completions, 1);
}

TEST_F(tween_Motion, MoveAlongACurvedPathStaysNearItsCorners) {
    const std::vector<Vec3> points = {Vec3(0, 0, 10), Vec3(10, 0, 10)};
    tweens.moveAlongPath(object, points, linear());
    frames(2);  // half the way: the corner at (0, 0, 10)
    expectVec(object.transform().position(), Vec3(0, 0, 10), 1e-4f);
    frames(1);
    // On the way from the corner toward (10, 0, 10) the curve swings a little past the line.
    EXPECT_NEAR(object.transform().position().x, 5.0f, 1.0f);
    // Straight lines between the points would keep z at exactly 10 here, so this tells a curve
    // from a polyline.
    EXPECT_GT(object.transform().position().z, 10.0f);
    frames(1);
    EXPECT_EQ(object.transform().position(), points.back());
}
