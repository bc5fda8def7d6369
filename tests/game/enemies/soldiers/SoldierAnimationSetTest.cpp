// The soldier's clip set as the state machine drives it: every state plays its authored clip, the triggers the
// soldier sets every frame hold their state without flicking back, a hit plays to its end, and the crouch clip's
// own end event is what marks the soldier as sitting.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "tests/game/enemies/soldiers/SoldierFixture.h"

namespace game::testing {
namespace {

class SoldierAnimationSetTest : public SoldierFixture {};

TEST_F(SoldierAnimationSetTest, EveryStateOfEverySidePlaysItsAuthoredClip) {
    loadSoldierYard();
    struct Case {
        const char* state;
        float length;
    };
    const Case cases[] = {{"Idle", 3.0f},   {"Idle2", 4.0f},      {"Walk", 1.0f},   {"Run", 0.6f},
                          {"Aim", 2.0f},    {"Fire", 0.3f},       {"Crouch", 0.5f}, {"CrouchFire", 0.3f},
                          {"Reload", 1.6f}, {"Hit", 0.45f},       {"CrouchHit", 0.45f}, {"Death", 1.2f}};
    for (const char* side : {"SoldierEnemy", "SoldierAlly", "SoldierCivilian"}) {
        engine::ContentError error;
        engine::GameObject* figure = world.system<engine::SceneManager>()->instantiatePrefab(side, nullptr, &error);
        ASSERT_NE(figure, nullptr) << error.message();
        world.stepFrames(1);
        engine::Animator& animator = *figure->getComponent<engine::Animator>();
        for (const Case& c : cases) {
            ASSERT_TRUE(animator.play(c.state)) << side << " " << c.state;
            world.stepFrames(1);
            const float expected = std::string(side) == "SoldierCivilian" && std::string(c.state) == "Idle" ? 4.0f : c.length;
            EXPECT_FLOAT_EQ(animator.currentClipLength(), expected) << side << " " << c.state;
        }
    }
    for (const std::string& line : engine::Log::captured()) {
        EXPECT_EQ(line.find("anim/"), std::string::npos) << line;  // no clip reported missing or bad
    }
}

TEST_F(SoldierAnimationSetTest, AWalkingSoldierStaysInItsWalkClipAndIdlesWhenItArrives) {
    loadSoldierYard();
    AIplayercontrol& guard = soldier("Guard");
    engine::Animator& animator = animatorOf("Guard");
    runFor(3.1f);
    ASSERT_EQ(guard.Currentstate, AIplayerstate::Walk);
    world.stepFrames(1);
    int framesOutOfStep = 0;
    while (guard.Currentstate == AIplayerstate::Walk && framesOutOfStep < 10000) {
        world.stepFrames(1);
        if (guard.Currentstate == AIplayerstate::Walk && animator.currentState() != "Walk") {
            ++framesOutOfStep;
            break;
        }
    }
    EXPECT_EQ(framesOutOfStep, 0) << "the walk clip gave way while walking, to " << animator.currentState();
    world.stepFrames(1);
    EXPECT_TRUE(animator.currentState() == "Idle" || animator.currentState() == "Idle2") << animator.currentState();
}

TEST_F(SoldierAnimationSetTest, AHitPlaysToItsEndThenTheSoldierAimsAndFiresAgain) {
    loadSoldierYard();
    AIplayercontrol& guard = soldier("Guard");
    engine::Animator& animator = animatorOf("Guard");
    guard.Alertplayernow();
    world.stepFrames(3);
    ASSERT_EQ(animator.currentState(), "Fire");
    guard.CheckHealth();
    world.stepFrames(1);
    EXPECT_EQ(animator.currentState(), "Hit");
    runFor(0.4f);  // the soldier asks for its fire clip every frame meanwhile
    EXPECT_EQ(animator.currentState(), "Hit");
    runFor(0.3f);
    // Alerted before the hit, it fights on standing: back through the aim into its fire clip.
    const std::string after = animator.currentState();
    EXPECT_TRUE(after == "Aim" || after == "Fire") << after;
    world.stepFrames(2);
    EXPECT_EQ(animator.currentState(), "Fire");
}

TEST_F(SoldierAnimationSetTest, TheCrouchClipsEndEventMarksTheSoldierSittingAtItsHidePoint) {
    loadSoldierYard();
    AIplayercontrol& sentry = soldier("Sentry");
    engine::Animator& animator = animatorOf("Sentry");
    sentry.Alertplayernow();
    runFor(8.1f);
    ASSERT_EQ(sentry.Currentstate, AIplayerstate::Hide);
    EXPECT_FALSE(sentry.Issit);
    runFor(0.1f);
    EXPECT_EQ(animator.currentState(), "Crouch");
    EXPECT_FALSE(sentry.Issit);  // still going down
    runFor(0.5f);
    EXPECT_TRUE(sentry.Issit);

    // Back to fire, then at the next hide it crouches again although it counts as sitting already.
    ASSERT_LT(sentry.Hidetime, 3.5f);
    runFor(3.0f);
    ASSERT_EQ(sentry.Currentstate, AIplayerstate::Shoot);
    world.stepFrames(2);
    EXPECT_EQ(animator.currentState(), "Fire");
    runFor(8.1f);
    ASSERT_EQ(sentry.Currentstate, AIplayerstate::Hide);
    world.stepFrames(2);
    EXPECT_EQ(animator.currentState(), "Crouch");
}

}  // namespace
}  // namespace game::testing
