/*
 * Checks when tweens run, wait, stop and call back, by stepping the world in frames of 0.25 s. A
 * plain linear() tween lasts one second, or four frames, so a move from 0 to x = 4 gains one unit
 * per frame and the expected positions can be read off the frame count. Many checks sit one frame
 * before and on the frame where something should happen. Completion callbacks and Receiver
 * counters show whether an event fired, and how often.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace tween_test;

TEST_F(tween_Control, OnCompleteRunsOnceAfterTheFinalValueIsApplied) {
    // Starts at a position the tween never passes through, so a match proves that the callback ran
    // and saw the final value already in place.
    Vec3 seen(-1.0f);
    int calls = 0;
    tweens.moveTo(object, Vec3(4, 0, 0), linear().withOnComplete([&] {
        seen = object.transform().position();
        ++calls;
    }));
    frames(3);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, Vec3(4, 0, 0));
    // Runs well past the end to catch a completion that fires again.
    frames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(tween_Control, OnCompleteByNameGoesToTheTweenedObjectOrAnother) {
    auto* own = object.addComponent<Receiver>();
    GameObject& panel = world.createObject("Panel");
    auto* other = panel.addComponent<Receiver>();

    // With no receiver given, the name is called on the tweened object itself. Both objects carry
    // a Receiver that knows both names, so the zero checks below catch a call sent to the wrong
    // one.
    tweens.scaleTo(object, Vec3(2.0f), linear().withOnComplete("Hide"));
    tweens.moveTo(object, Vec3(1.0f), linear().withOnComplete("Show", &panel));
    frames(3);
    EXPECT_EQ(own->hides, 0);
    EXPECT_EQ(other->shows, 0);
    frames(5);
    EXPECT_EQ(own->hides, 1);
    EXPECT_EQ(own->shows, 0);
    EXPECT_EQ(other->shows, 1);
    EXPECT_EQ(other->hides, 0);
}

TEST_F(tween_Control, OnStartByNameRunsWhenTheDelayEnds) {
    auto* receiver = object.addComponent<Receiver>();
    // Half a second of delay is two frames, so the start event is due on the second frame and not
    // when the tween is created.
    tweens.moveTo(object, Vec3(1.0f), linear().withDelay(0.5f).withOnStart("Show"));
    frames(1);
    EXPECT_EQ(receiver->shows, 0);
    frames(1);
    EXPECT_EQ(receiver->shows, 1);
    frames(8);
    EXPECT_EQ(receiver->shows, 1);
}

TEST_F(tween_Control, OnCompleteCanChainTheNextTween) {
    // Targets that shuttle between two points start each leg from the last one's completion.
    int legs = 0;
    // Declared empty first because the two callbacks refer to each other. It is captured by
    // reference and read only when the first leg ends, by which time it has been assigned.
    std::function<void()> back;
    std::function<void()> there = [&] {
        ++legs;
        tweens.moveTo(object, Vec3(0.0f), linear().withOnComplete(back));
    };
    back = [&] {
        ++legs;
        tweens.moveTo(object, Vec3(4, 0, 0), linear().withOnComplete(there));
    };
    tweens.moveTo(object, Vec3(4, 0, 0), linear().withOnComplete(there));
    frames(4);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(object.transform().position(), Vec3(4, 0, 0));
    // A tween started inside a completion loses no frame: two frames into the second leg the
    // object is exactly half way back.
    frames(2);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-5f);
    frames(2);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(object.transform().position(), Vec3(0.0f));
    // The second completion has already started a third leg, so one tween is still running.
    EXPECT_EQ(tweens.count(), 1);
}

TEST_F(tween_Control, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    GameObject& menu = world.createObject("Pause menu");
    tweens.moveTo(object, Vec3(4, 0, 0), linear());
    tweens.moveTo(menu, Vec3(4, 0, 0), linear().withDelay(0.25f).unscaled());
    GameObject& waiting = world.createObject("Waiting");
    tweens.moveTo(waiting, Vec3(4, 0, 0), linear().withDelay(0.25f));
    // Set after the tweens were started, which shows that the scale is read as they run and not
    // fixed at creation.
    world.time().timeScale = 0.0f;
    frames(3);
    EXPECT_EQ(object.transform().position(), Vec3(0.0f));
    EXPECT_EQ(waiting.transform().position(), Vec3(0.0f));
    EXPECT_NEAR(menu.transform().position().x, 2.0f, 1e-5f);

    // At half speed a frame is 0.125 s of tween time: the waiting one spends two of them on its delay.
    world.time().timeScale = 0.5f;
    // Three frames at half speed give 0.375 s: the first object moves 1.5, while the waiting one
    // has 0.125 s left after its delay and moves 0.5. The unscaled menu needed five real frames in
    // all and has had six.
    frames(3);
    EXPECT_NEAR(object.transform().position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(waiting.transform().position().x, 0.5f, 1e-5f);
    EXPECT_EQ(menu.transform().position(), Vec3(4, 0, 0));
}

TEST_F(tween_Control, CancelStopsWhereItIsWithoutCompletion) {
    GameObject& other = world.createObject("Other");
    int completions = 0;
    const auto done = [&] { ++completions; };
    tweens.moveTo(object, Vec3(4, 0, 0), linear().withOnComplete(done));
    tweens.scaleTo(object, Vec3(3.0f), linear().withOnComplete(done));
    const TweenId kept = tweens.moveTo(other, Vec3(4, 0, 0), linear().withOnComplete(done));
    const TweenId dropped = tweens.scaleTo(other, Vec3(3.0f), linear().withOnComplete(done));
    frames(2);

    // Cancelling by object stops all its tweens and returns how many there were, while cancelling
    // by id reports whether that one was still there.
    EXPECT_EQ(tweens.cancel(object), 2);
    EXPECT_TRUE(tweens.cancel(dropped));
    // An id goes stale once its tween is gone, so a second cancel is harmless and returns false.
    EXPECT_FALSE(tweens.cancel(dropped));
    EXPECT_FALSE(tweens.isTweening(object));
    EXPECT_TRUE(tweens.isTweening(other));
    EXPECT_FALSE(tweens.isRunning(dropped));
    EXPECT_TRUE(tweens.isRunning(kept));

    frames(4);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-5f);
    // The scale went from 1 towards 3 and was stopped half way, at 2.
    EXPECT_NEAR(other.transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(other.transform().position(), Vec3(4, 0, 0));
    // Four tweens share this callback, and only the one left to finish may count.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.isTweening(other));
    EXPECT_FALSE(tweens.isRunning(kept));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(tween_Control, IsTweeningCoversTheDelayAndEndsWithTheTween) {
    EXPECT_FALSE(tweens.isTweening(object));
    // Two frames of delay and two of movement, so the third frame is mid-move and the fourth ends
    // it.
    tweens.moveTo(object, Vec3(1.0f), linear(0.5f).withDelay(0.5f));
    EXPECT_TRUE(tweens.isTweening(object));
    frames(3);
    EXPECT_TRUE(tweens.isTweening(object));
    frames(1);
    EXPECT_FALSE(tweens.isTweening(object));
}

TEST_F(tween_Control, TweenOfADestroyedObjectIsDroppedSilently) {
    GameObject& panel = world.createObject("Panel");
    auto* receiver = panel.addComponent<Receiver>();
    int completions = 0;
    tweens.moveTo(object, Vec3(4, 0, 0), linear().withOnComplete([&] { ++completions; }));
    // The receiver is on a panel that stays alive, so a zero count shows that the loss of the
    // tweened object alone suppresses the completion.
    tweens.moveTo(object, Vec3(4, 0, 0), linear().withOnComplete("Hide", &panel));
    frames(1);
    world.destroy(object);
    frames(6);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(receiver->hides, 0);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(tween_Control, InactiveObjectKeepsItsTweenWhereItWas) {
    tweens.moveTo(object, Vec3(4, 0, 0), linear().withDelay(0.25f));
    frames(3);  // the delay, then half way
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-5f);
    object.setActive(false);
    // Longer than the whole tween, so one that kept time while inactive would jump to the end on
    // waking instead of moving on to 3.
    frames(8);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-5f);
    EXPECT_TRUE(tweens.isTweening(object));
    object.setActive(true);
    frames(1);
    EXPECT_NEAR(object.transform().position().x, 3.0f, 1e-5f);
    frames(1);
    EXPECT_EQ(object.transform().position(), Vec3(4, 0, 0));
}

TEST_F(tween_Control, TweenUnderAnInactiveParentWaitsToo) {
    GameObject& page = world.createObject("Page");
    GameObject& button = world.createObject("Button", &page);
    page.setActive(false);
    // The button itself is active and only its parent is off. The start scale is applied at once,
    // without waiting for the parent or the delay, and the scale it had before the call becomes
    // the goal.
    tweens.scaleFrom(button, Vec3(0.0f), linear().withDelay(0.5f));
    frames(8);
    EXPECT_EQ(button.transform().localScale(), Vec3(0.0f));
    page.setActive(true);
    frames(2);  // the whole delay still lies ahead
    EXPECT_EQ(button.transform().localScale(), Vec3(0.0f));
    frames(4);
    EXPECT_EQ(button.transform().localScale(), Vec3(1.0f));
}

TEST_F(tween_Control, PauseAndResume) {
    const TweenId id = tweens.moveTo(object, Vec3(4, 0, 0), linear());
    frames(1);
    tweens.pause(id);
    frames(3);
    EXPECT_NEAR(object.transform().position().x, 1.0f, 1e-5f);
    tweens.resume(id);
    frames(1);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-5f);
    // Pausing works by id or by object. Only the 1 + 1 + 2 running frames count, which add up to
    // the full second.
    tweens.pause(object);
    frames(2);
    EXPECT_NEAR(object.transform().position().x, 2.0f, 1e-5f);
    tweens.resume(object);
    frames(2);
    EXPECT_EQ(object.transform().position(), Vec3(4, 0, 0));
}

TEST_F(tween_Control, CurrentIsTheCurrentWorldsTweens) {
    EXPECT_EQ(Tweens::current(), &tweens);
    // Installing on a world that already has tweens returns the existing set instead of replacing
    // it.
    EXPECT_EQ(&Tweens::install(world), &tweens);
    {
        // A newer world becomes the current one and has no tweens installed. The braces matter,
        // because its destruction is what makes the outer world current again.
        World inner;
        EXPECT_EQ(Tweens::current(), nullptr);
    }
    EXPECT_EQ(Tweens::current(), &tweens);
}

TEST_F(tween_Control, ConsoleOperationsReachTheCurrentWorld) {
    registerTweenTypes();
    const TypeInfo* type = Registry::instance().find("Tweens");
    // Stops the test here, because the pointer is used below.
    ASSERT_NE(type, nullptr);
    tweens.moveTo(object, Vec3(1.0f), linear());
    Value result;
    std::string error;
    // No instance is passed, so the operation has to find the current world's tweens by itself.
    ASSERT_TRUE(type->findOperation("isTweening")->call(nullptr, {Value(&object)}, result, error)) << error;
    EXPECT_EQ(result, Value(true));
    ASSERT_TRUE(type->findOperation("cancel")->call(nullptr, {Value(&object)}, result, error)) << error;
    EXPECT_EQ(result, Value(int32_t{1}));
    EXPECT_FALSE(tweens.isTweening(object));
}
