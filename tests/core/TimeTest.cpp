#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Timed : public Component {
public:
    int fired = 0;
    int fixedSteps = 0;
    std::vector<std::string> trail;
    void Fire() { ++fired; }
    void fixedUpdate() override { ++fixedSteps; }

    Coroutine waitScaled(float s) {
        trail.push_back("begin");
        co_await WaitForSeconds{s};
        trail.push_back("scaled");
    }
    Coroutine waitUnscaled(float s) {
        co_await WaitForSecondsRealtime{s};
        trail.push_back("unscaled");
    }
    Coroutine child() {
        trail.push_back("child-begin");
        co_await NextFrame{};
        trail.push_back("child-end");
    }
    Coroutine parent() {
        trail.push_back("parent-begin");
        co_await child();
        trail.push_back("parent-end");
    }
    bool ready = false;
    Coroutine waitFlag() {
        co_await WaitUntil{[this] { return ready; }};
        trail.push_back("flag");
    }
    Coroutine physics() {
        co_await NextPhysicsStep{};
        trail.push_back("physics@" + std::to_string(world().time().fixedStepCount));
    }
};

class TimeTest : public testing::Test {
protected:
    static void SetUpTestSuite() { Registry::instance().define<Timed>("Timed").op("Fire", &Timed::Fire); }
    void SetUp() override { timed = world.createObject("T").addComponent<Timed>(); }
    World world;
    Timed* timed = nullptr;
};

}  // namespace

TEST_F(TimeTest, ClockAndPhysicsStepsFollowTheFrameTime) {
    world.stepFrames(60);  // one second
    EXPECT_EQ(world.time().frameCount, 60);
    EXPECT_NEAR(world.time().time, 1.0, 1e-6);
    EXPECT_EQ(timed->fixedSteps, 50) << "0.02 s physics step";
    EXPECT_EQ(world.time().fixedStepCount, 50);

    // A long frame counts as at most the cap.
    world.step(5.0f);
    EXPECT_NEAR(world.time().time, 1.0 + world.time().maximumDeltaTime, 1e-5);
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledTimePhysicsAndScaledWaits) {
    timed->startCoroutine(timed->waitScaled(0.5f));
    timed->startCoroutine(timed->waitUnscaled(0.5f));
    world.time().timeScale = 0.0f;
    const int stepsBefore = timed->fixedSteps;
    world.stepFrames(60);
    EXPECT_NEAR(world.time().time, 0.0, 1e-9);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-6);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_EQ(timed->fixedSteps, stepsBefore);
    EXPECT_EQ(timed->trail, (std::vector<std::string>{"begin", "unscaled"}));

    world.time().timeScale = 1.0f;
    world.stepSeconds(0.5f);
    EXPECT_EQ(timed->trail.back(), "scaled");
}

TEST_F(TimeTest, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
    timed->startCoroutine(timed->waitScaled(0.1f));
    EXPECT_EQ(timed->trail, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
    world.stepFrames(5);  // 0.0833 s
    EXPECT_EQ(timed->trail.size(), 1u);
    world.stepFrames(1);  // 0.1 s
    EXPECT_EQ(timed->trail.back(), "scaled");
}

TEST_F(TimeTest, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    timed->startCoroutine(timed->parent());
    EXPECT_EQ(timed->trail, (std::vector<std::string>{"parent-begin", "child-begin"}));
    world.stepFrames(1);
    EXPECT_EQ(timed->trail, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(world.runningCoroutines(), 0u);
}

TEST_F(TimeTest, ConditionAndPhysicsStepWaits) {
    timed->startCoroutine(timed->waitFlag());
    timed->startCoroutine(timed->physics());
    world.stepFrames(1);  // no physics step in the first 1/60 s
    EXPECT_TRUE(timed->trail.empty());
    world.stepFrames(1);
    EXPECT_EQ(timed->trail, std::vector<std::string>{"physics@1"});
    timed->ready = true;
    world.stepFrames(1);
    EXPECT_EQ(timed->trail.back(), "flag");
}

TEST_F(TimeTest, DeactivationStopsSequencesButNotDelayedCalls) {
    timed->startCoroutine(timed->waitScaled(0.2f));
    timed->invoke("Fire", 0.2f);
    timed->gameObject().setActive(false);
    EXPECT_EQ(world.runningCoroutines(), 0u);
    world.stepSeconds(0.5f);
    EXPECT_EQ(timed->trail, std::vector<std::string>{"begin"});
    EXPECT_EQ(timed->fired, 1) << "a delayed call runs on an inactive object";

    // A sequence cannot start on an inactive object, and reactivation does not revive the old one.
    EXPECT_EQ(timed->startCoroutine(timed->waitScaled(0.1f)), 0u);
    timed->gameObject().setActive(true);
    world.stepSeconds(0.5f);
    EXPECT_EQ(timed->trail, std::vector<std::string>{"begin"});
}

TEST_F(TimeTest, StopOneSequenceByHandle) {
    const CoroutineHandle a = timed->startCoroutine(timed->waitScaled(0.1f));
    timed->startCoroutine(timed->waitUnscaled(0.1f));
    timed->stopCoroutine(a);
    world.stepSeconds(0.2f);
    EXPECT_EQ(timed->trail, (std::vector<std::string>{"begin", "unscaled"}));
}

TEST_F(TimeTest, DelayedCallsOnceRepeatingAndCancelled) {
    timed->invoke("Fire", 0.5f);
    EXPECT_TRUE(timed->isInvoking("Fire"));
    world.stepSeconds(0.45f);
    EXPECT_EQ(timed->fired, 0);
    world.stepSeconds(0.1f);
    EXPECT_EQ(timed->fired, 1);
    EXPECT_FALSE(timed->isInvoking("Fire"));

    timed->invokeRepeating("Fire", 0.0f, 0.25f);
    world.stepSeconds(1.0f);  // at 0, 0.25, 0.5, 0.75, 1.0 after the start
    EXPECT_EQ(timed->fired, 1 + 5);
    timed->cancelInvoke("Fire");
    EXPECT_FALSE(timed->isInvoking("Fire"));
    world.stepSeconds(1.0f);
    EXPECT_EQ(timed->fired, 6);

    // Time scale 0 holds delayed calls, which run in scaled time.
    timed->invoke("Fire", 0.1f);
    world.time().timeScale = 0.0f;
    world.stepSeconds(1.0f);
    EXPECT_EQ(timed->fired, 6);
    world.time().timeScale = 1.0f;
    world.stepSeconds(0.2f);
    EXPECT_EQ(timed->fired, 7);

    // Scheduled after the pause, when the scaled clock trails the unscaled one by a second, it still counts
    // its delay in scaled time.
    ASSERT_GT(world.time().unscaledTime - world.time().time, 0.9);
    timed->invoke("Fire", 0.3f);
    world.stepSeconds(0.25f);
    EXPECT_EQ(timed->fired, 7);
    world.stepSeconds(0.1f);
    EXPECT_EQ(timed->fired, 8);
}

TEST_F(TimeTest, DelayedCallToAMissingOperationIsReported) {
    timed->invoke("NoSuchOperation", 0.0f);
    world.stepFrames(1);
    EXPECT_FALSE(timed->isInvoking("NoSuchOperation"));
}

TEST_F(TimeTest, DestroyedTargetDropsItsCallsAndSequences) {
    timed->invoke("Fire", 0.1f);
    timed->startCoroutine(timed->waitScaled(0.1f));
    world.destroy(timed->gameObject());
    world.stepFrames(1);
    EXPECT_EQ(world.runningCoroutines(), 0u);
    world.stepSeconds(0.5f);  // nothing left to call into
}

TEST(Random, SeedRepeatsTheSequenceAndRangesHoldTheirBounds) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::range(0, 3));
    }
    Random::seed(42);
    bool sawTwo = false;
    for (int i = 0; i < 20; ++i) {
        const int v = Random::range(0, 3);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        sawTwo = sawTwo || v == 2;
    }
    EXPECT_TRUE(sawTwo);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::range(200, 400);
        EXPECT_GE(v, 200);
        EXPECT_LT(v, 400) << "integer ranges exclude the maximum";
        const float f = Random::range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(Random::range(5, 5), 5);
}

// A huge time scale once made the fixed-step loop run for ever: a frame now runs at most maximumFixedSteps physics
// steps and drops the rest, whatever the scale was set to and however it got there.
TEST_F(TimeTest, PhysicsStepsPerFrameAreCapped) {
    struct Case {
        float scale;
        int steps;  // in one frame of 1/60 s
    };
    const Case cases[] = {
        {1.0f, 0},     // 0.0167 s: the first step waits for the next frame
        {6.0f, 5},     // 0.1 s
        {100.0f, 83},  // 1.667 s
        {1e9f, 83},    // held to 100 when the frame runs
        {std::numeric_limits<float>::infinity(), 83},
        {std::numeric_limits<float>::quiet_NaN(), 0},  // not a scale at all: paused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        World w;
        Timed* t = w.createObject("T").addComponent<Timed>();
        w.time().timeScale = c.scale;
        w.step(1.0f / 60.0f);
        EXPECT_EQ(t->fixedSteps, c.steps);
        EXPECT_TRUE(std::isfinite(w.time().time));
    }

    World w;
    Timed* t = w.createObject("T").addComponent<Timed>();
    w.time().timeScale = 100.0f;
    w.time().maximumFixedSteps = 10;
    w.step(1.0f / 3.0f);  // 33 s of game time: 10 steps, and the rest is not owed to the next frame
    EXPECT_EQ(t->fixedSteps, 10);
    w.time().timeScale = 1.0f;
    w.step(0.02f);
    EXPECT_EQ(t->fixedSteps, 11);
}

TEST_F(TimeTest, SetScaleHoldsTheScaleToZeroToAHundred) {
    ASSERT_EQ(World::current(), &world);
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {1e38f, 100.0f},
                                             {-3.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [asked, held] : cases) {
        SCOPED_TRACE(asked);
        Time::setScale(asked);
        EXPECT_EQ(world.time().timeScale, held);
    }
}


namespace {

// A system that lifts the world's suspension after a number of suspended frames, as the platform does when a
// full-screen advert closes.
class Lifter : public WorldSystem {
public:
    int suspendedFrames = 0;
    int liftAfter = 3;
    void whileSuspended(World& world) override {
        if (++suspendedFrames >= liftAfter) {
            world.setSuspended(false);
        }
    }
};

}  // namespace

TEST_F(TimeTest, ASuspendedWorldRunsNothingAndItsClockStandsStill) {
    auto& lifter = world.addSystem<Lifter>();
    timed->invoke("Fire", 0.05f);
    timed->startCoroutine(timed->waitScaled(0.05f));
    timed->startCoroutine(timed->waitUnscaled(0.05f));
    world.stepFrames(1);
    world.setSuspended(true);
    const double gameTime = world.time().time;
    const double realTime = world.time().unscaledTime;
    const int steps = timed->fixedSteps;
    world.stepFrames(2);  // well past every wait
    EXPECT_EQ(lifter.suspendedFrames, 2);
    EXPECT_EQ(world.time().time, gameTime);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_GT(world.time().unscaledTime, realTime);
    EXPECT_EQ(timed->fixedSteps, steps) << "no physics";
    EXPECT_EQ(timed->fired, 0) << "no delayed calls";
    EXPECT_EQ(timed->trail, (std::vector<std::string>{"begin"})) << "no sequences, scaled or not";
    world.step(0.05f);  // the third suspended frame lifts it: the same frame then runs
    EXPECT_FALSE(world.suspended());
    EXPECT_GT(world.time().time, gameTime);
    EXPECT_EQ(timed->fired, 1);
    EXPECT_EQ(timed->trail, (std::vector<std::string>{"begin", "scaled", "unscaled"}));
}
