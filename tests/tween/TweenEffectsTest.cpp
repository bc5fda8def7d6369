/*
 * Checks the punch, shake, fade and value tweens, and that a running pass makes no heap
 * allocations. As frames last 0.25 s, durations are picked so that frames land on known points of
 * a curve. Punches and shakes must end exactly on the value they started from, fades may write
 * only the alpha, and value tweens hand each new value to a callback or a named operation. Error
 * cases are judged by a returned id of 0, the captured log or the number of tweens left.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "TweenFixture.h"
#include "engine/core/Transform.h"

using namespace tween_test;

TEST_F(tween_Effects, PunchScaleKicksAndReturnsToTheOriginalScale) {
    object.transform().setLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    int completions = 0;
    tweens.punchScale(object, Vec3(0.5f, 0.5f, 0.0f), TweenParams().withTime(2.5f).withOnComplete([&] {
        ++completions;
    }));
    frames(1);  // t = 0.1: the first peak of the kick, 0.81 of the amount
    EXPECT_NEAR(object.transform().localScale().x, 2.0f + 0.5f * 0.81f, 1e-4f);
    EXPECT_EQ(object.transform().localScale().z, 1.0f);
    frames(9);
    EXPECT_EQ(object.transform().localScale(), Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(completions, 1);
}

// One frame in, a punch stands at about 1 + 0.3 * 0.81 = 1.243. If the next tap took that as its
// rest scale, the button would end up larger after every tap. A new punch therefore replaces the
// running one and keeps the original rest scale, which is why a single tween remains.
TEST_F(tween_Effects, RepeatedPunchesKeepTheRestScale) {
    // Taps faster than the punch rings out must not make a button grow.
    object.transform().setLocalScale(Vec3(1.0f));
    for (int tap = 0; tap < 5; ++tap) {
        tweens.punchScale(object, Vec3(0.3f), linear(2.5f));
        frames(1);
        // A straight ramp would be at only 1.03 by now, so this also shows that the punch keeps
        // its own curve when given linear parameters.
        EXPECT_GT(object.transform().localScale().x, 1.1f);
    }
    EXPECT_EQ(tweens.count(), 1);
    frames(10);
    EXPECT_EQ(object.transform().localScale(), Vec3(1.0f));
}

TEST_F(tween_Effects, ShakeJittersWithinItsAmountAndPutsThePositionBack) {
    object.transform().setPosition(Vec3(5, 5, 5));
    tweens.shakePosition(object, Vec3(1.0f, 0.5f, 0.0f), linear(2.0f));
    bool moved = false;
    // Two seconds are eight frames: seven are checked for the bounds, and the eighth must restore
    // the position exactly.
    for (int i = 0; i < 7; ++i) {
        frames(1);
        const Vec3 offset = object.transform().position() - Vec3(5, 5, 5);
        EXPECT_LE(std::abs(offset.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
        moved = moved || offset.x != 0.0f;
    }
    // Without this, a shake that did nothing would pass the bounds above.
    EXPECT_TRUE(moved);
    frames(1);
    EXPECT_EQ(object.transform().position(), Vec3(5, 5, 5));
}

TEST_F(tween_Effects, FadeChangesOnlyTheAlpha) {
    auto* image = object.addComponent<Receiver>();
    image->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    tweens.fadeTo(object, 0.0f, linear());
    frames(1);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-6f);
    image->color.r = 0.9f;  // something else recolours it mid-fade: the fade leaves that alone
    frames(3);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(image->color, (Color{0.9f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(tween_Effects, FadeFromSetsTheStartAlphaAtOnceAndFindsTheColourPastOtherFields) {
    // Added first, so the search has to go past a component without a usable colour.
    object.addComponent<NotAColour>();
    auto* image = object.addComponent<Receiver>();
    image->color = Color{1.0f, 1.0f, 1.0f, 0.8f};
    tweens.fadeFrom(object, 0.0f, linear().withDelay(0.5f));
    EXPECT_EQ(image->color.a, 0.0f);
    // Two frames of delay and two of fading, half way to the 0.8 that the image had when the fade
    // was set up.
    frames(4);
    EXPECT_NEAR(image->color.a, 0.4f, 1e-6f);
    frames(2);
    EXPECT_EQ(image->color, (Color{1.0f, 1.0f, 1.0f, 0.8f}));
}

TEST_F(tween_Effects, FadeWithoutAColourIsAnError) {
    object.addComponent<NotAColour>();
    EXPECT_EQ(tweens.fadeTo(object, 0.0f), 0u);
    EXPECT_TRUE(Log::contains("no component of it has a colour"));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(tween_Effects, FadeOfADestroyedImageIsDropped) {
    auto* image = object.addComponent<Receiver>();
    tweens.fadeTo(object, 0.0f, linear());
    frames(1);
    // Only the component goes. Its object stays alive, so the fade has to watch the image and not
    // just the object.
    world.destroy(*image);
    frames(4);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_TRUE(object.alive());
}

TEST_F(tween_Effects, ValueTweenCallsBackEveryFrame) {
    std::vector<float> seen;
    // With no owner object the tween still runs. The start value 10 is not reported: the first
    // call comes after one frame, with 12.5.
    tweens.valueTo(nullptr, 10.0f, 20.0f, [&](float v) { seen.push_back(v); }, linear());
    Vec3 last(0.0f);
    tweens.valueTo(&object, Vec3(0.0f), Vec3(4, 8, 0), [&](const Vec3& v) { last = v; }, linear(0.5f));
    frames(4);
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
    EXPECT_EQ(last, Vec3(4, 8, 0));
}

TEST_F(tween_Effects, ValueTweenByOperationNameCallsTheComponent) {
    auto* receiver = object.addComponent<Receiver>();
    int completions = 0;
    // Given an object, the name is looked up among its components, while the next line addresses
    // one component directly. A quarter of 1280 is 320 per frame, and the fifth frame below must
    // add no further value.
    tweens.valueTo(object, "OnValue", -1280.0f, 0.0f, linear().withOnComplete([&] { ++completions; }));
    tweens.valueTo(*receiver, "OnVector", Vec3(0.0f), Vec3(2, 2, 2), linear(0.5f));
    frames(5);
    EXPECT_EQ(receiver->values, (std::vector<float>{-960.0f, -640.0f, -320.0f, 0.0f}));
    EXPECT_EQ(receiver->lastVector, Vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
}

TEST_F(tween_Effects, ValueTweenByAnUnknownOperationIsAnError) {
    object.addComponent<Receiver>();
    EXPECT_EQ(tweens.valueTo(object, "NoSuchOperation", 0.0f, 1.0f), 0u);
    EXPECT_TRUE(Log::contains("NoSuchOperation"));
    // An operation that does not take a number stops its tween with an error instead of failing every frame.
    auto* receiver = object.getComponent<Receiver>();
    tweens.valueTo(*receiver, "OnVector", 0.0f, 1.0f, linear());
    frames(2);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_TRUE(Log::contains("does not take it"));
}

TEST_F(tween_Effects, UnknownEaseNameLogsOnceAndMovesLinearly) {
    tweens.moveTo(object, Vec3(4, 0, 0), TweenParams().withTime(1.0f).withEase("easeOutWobble"));
    frames(1);
    EXPECT_NEAR(object.transform().position().x, 1.0f, 1e-5f);
    frames(3);
    int errors = 0;
    for (const std::string& line : Log::captured()) {
        errors += line.find("easeOutWobble") != std::string::npos ? 1 : 0;
    }
    // The tween ran for four frames, so a name looked up again on each of them would have logged
    // four errors.
    EXPECT_EQ(errors, 1);
}

TEST_F(tween_Effects, TheTweenPassAllocatesNothingOnceWarm) {
    auto* receiver = object.addComponent<Receiver>();
    // The receiver stores each value it gets, and growing that vector would be counted as an
    // allocation of the pass.
    receiver->values.reserve(64);
    GameObject& other = world.createObject("Other");
    tweens.moveTo(object, Vec3(4, 0, 0), linear(10.0f).local());
    tweens.rotateTo(other, Vec3(0, 90, 0), linear(10.0f));
    tweens.fadeTo(object, 0.0f, linear(10.0f));
    tweens.valueTo(object, "OnValue", 0.0f, 1.0f, linear(10.0f));
    tweens.punchScale(other, Vec3(0.2f), linear(10.0f).withLoop(LoopType::PingPong));
    // The warm-up frame lets first-use allocations happen before the count is taken.
    frames(1);
    const long before = allocationCount();
    for (int i = 0; i < 20; ++i) {
        // Calls the tween pass directly, so allocations elsewhere in a world step do not count.
        tweens.tweens(world);
    }
    EXPECT_EQ(allocationCount() - before, 0);
    // Ten seconds are 40 frames, so all five tweens are still running and the passes measured had
    // real work to do.
    EXPECT_EQ(tweens.count(), 5);
}
