/*
 * Checks scale effects that pulse for ever or pop in once, by reading the element's local scale at
 * chosen moments of simulated time. Fields are set before setActive(true), because showing the
 * element is what starts an effect. Several tests hide and show the element again, since a restart
 * must not build on a scale left over from an interrupted tween. Expected sizes come from straight
 * interpolation between the two ends, with a tolerance for the frame on which a step lands.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui_effects/Buttonanim.h"
#include "game/ui_effects/LoopScaleAnim.h"
#include "game/ui_effects/LoopScaleTweenAnim.h"
#include "game/ui_effects/ScaleTweenAnim.h"
#include "tests/game/ui_effects/UiEffectsFixture.h"

namespace game {
namespace {

constexpr float kNear = 0.04f;

class PulseAndPopTest : public testing::UiEffectsFixture {};

TEST_F(PulseAndPopTest, LoopScaleAnimPulsesBetweenItsSwellAndItsOwnSizeFromTheFirstFrame) {
    engine::GameObject& badge = element("Badge");
    badge.transform().setLocalScale(engine::Vec3(2.0f, 2.0f, 1.0f));
    badge.addComponent<LoopScaleAnim>()->_xx = 2.4f;  // _yy stays at its 1.1
    badge.setActive(true);
    world.stepFrames(1);
    EXPECT_NEAR(scale(badge).x, 2.4f, kNear) << "it starts swollen";
    // y travels from 1.1 to the badge's own 2.0 in 0.5 s, or 1.8 per second, so one frame already
    // moves it a little; 0.04 allows for about 0.02 s.
    EXPECT_NEAR(scale(badge).y, 1.1f, 0.04f) << "a frame into its first leg";

    struct Moment { float at; float x; float y; };
    // Linear, ping-pong, 0.5 s a leg: there at 0.5, back at 1.0, halfway at 0.25 and 1.25.
    const Moment moments[] = {{0.25f, 2.2f, 1.55f}, {0.5f, 2.0f, 2.0f}, {1.0f, 2.4f, 1.1f}, {1.25f, 2.2f, 1.55f}};
    float elapsed = 0.0f;
    for (const Moment& m : moments) {
        // The moments are absolute while stepSeconds is relative, so only the difference is
        // stepped and the table must stay in ascending order. The frame stepped earlier is not
        // counted in elapsed; the tolerance of 0.05 absorbs it.
        world.stepSeconds(m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(scale(badge).x, m.x, 0.05f) << "at " << m.at << " s";
        EXPECT_NEAR(scale(badge).y, m.y, 0.05f) << "at " << m.at << " s";
    }
    EXPECT_TRUE(tweening(badge)) << "it pulses for ever";
}

TEST_F(PulseAndPopTest, LoopScaleTweenAnimStartsFromThePlainSizeAfterItsDelayOnEveryShowing) {
    engine::GameObject& play = element("Play");
    // The size of 3 is there to be overridden: this pulse swells from 1, whatever scale the object
    // had.
    play.transform().setLocalScale(engine::Vec3(3.0f));
    auto* pulse = play.addComponent<LoopScaleTweenAnim>();
    pulse->_delay = 0.5f;
    pulse->_xx = 1.5f;
    pulse->_yy = 2.0f;
    play.setActive(true);
    EXPECT_EQ(scale(play), engine::Vec3(1.0f)) << "shown at its plain size";
    world.stepSeconds(0.4f);
    EXPECT_EQ(scale(play), engine::Vec3(1.0f)) << "nothing moves during the delay";
    world.stepSeconds(0.6f);  // 0.5 s into the pulse: swollen
    EXPECT_NEAR(scale(play).x, 1.5f, 0.05f);
    EXPECT_NEAR(scale(play).y, 2.0f, 0.05f);
    world.stepSeconds(0.5f);
    EXPECT_NEAR(scale(play).x, 1.0f, 0.05f) << "and back";

    // Hidden mid-pulse and shown again: plain size, and a fresh delay before it pulses.
    world.stepSeconds(0.25f);
    play.setActive(false);
    play.setActive(true);
    EXPECT_EQ(scale(play), engine::Vec3(1.0f));
    world.stepSeconds(0.4f);
    EXPECT_EQ(scale(play), engine::Vec3(1.0f));
    // 0.4 + 0.35 = 0.75 s is 0.25 s past the delay, half of a 0.5 s leg, so x is midway between 1
    // and 1.5.
    world.stepSeconds(0.35f);
    EXPECT_NEAR(scale(play).x, 1.25f, 0.05f) << "halfway through its first leg";
}

// popsAgain is the result expected on the second showing; it is the opposite of oncePerScene in
// both cases.
struct PopCase {
    bool oncePerScene;
    bool popsAgain;
};

class ScaleTweenAnimTest : public PulseAndPopTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(ScaleTweenAnimTest, PopsFromNothingToItsSizeAndOnlyOnceWhenAskedTo) {
    engine::GameObject& star = element("Star");
    auto* pop = star.addComponent<ScaleTweenAnim>();
    pop->IsAnimOncePerSceneActive = GetParam().oncePerScene;
    pop->DefaultScaleValue = engine::Vec3(2.0f, 2.0f, 1.0f);
    pop->tweenType = "linear";
    pop->AnimDelay = 0.25f;
    star.setActive(true);
    // Only x and y start at zero; z keeps its 1.
    EXPECT_EQ(scale(star), engine::Vec3(0.0f, 0.0f, 1.0f)) << "invisible during the delay";
    // 0.5 s is the 0.25 s delay plus half of a 0.5 s pop, so a linear tween stands at 1 of 2. The
    // 0.3 s that follow pass the end at 0.75 s.
    world.stepSeconds(0.5f);
    EXPECT_NEAR(scale(star).x, 1.0f, 0.1f) << "halfway";
    world.stepSeconds(0.3f);
    EXPECT_EQ(scale(star), engine::Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(pop->Animcount, 1);

    star.setActive(false);
    star.setActive(true);
    // No frame runs after the second showing, so the count and the start scale must change within
    // setActive itself.
    if (GetParam().popsAgain) {
        EXPECT_EQ(scale(star), engine::Vec3(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(pop->Animcount, 2);
    } else {
        EXPECT_EQ(scale(star), engine::Vec3(2.0f, 2.0f, 1.0f)) << "stays at its size";
        EXPECT_FALSE(tweening(star));
        EXPECT_EQ(pop->Animcount, 1);
    }
    // Long enough for a second pop with its delay; in the once-only case it shows that no late
    // tween disturbs the size.
    world.stepSeconds(0.8f);
    EXPECT_EQ(scale(star), engine::Vec3(2.0f, 2.0f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Modes, ScaleTweenAnimTest, ::testing::Values(PopCase{false, true}, PopCase{true, false}));

TEST_F(PulseAndPopTest, ButtonanimPopsWithAnOvershootAndIsPutBackPlainWhenHidden) {
    engine::GameObject& button = element("Retry");
    button.addComponent<Buttonanim>()->delayvalue = 0.2f;
    button.setActive(true);
    EXPECT_EQ(scale(button), engine::Vec3(0.0f, 0.0f, 1.0f));
    world.stepSeconds(0.15f);
    EXPECT_EQ(scale(button), engine::Vec3(0.0f, 0.0f, 1.0f)) << "still waiting";
    float largest = 0.0f;
    // The overshoot is brief, so the size is sampled after each frame; a single look at the end
    // could miss the peak.
    for (int i = 0; i < 30; ++i) {
        world.stepFrames(1);
        largest = std::max(largest, scale(button).x);
    }
    EXPECT_GT(largest, 1.02f) << "it overshoots its size";
    world.stepSeconds(0.5f);
    EXPECT_EQ(scale(button), engine::Vec3(1.0f));

    // Hidden mid-pop: plain size at once and nothing left running.
    button.setActive(false);
    button.setActive(true);
    // 0.3 s is 0.1 s past the delay of 0.2 s, so the pop is under way when the button is hidden.
    world.stepSeconds(0.3f);
    button.setActive(false);
    EXPECT_EQ(scale(button), engine::Vec3(1.0f));
    EXPECT_FALSE(tweening(button));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// With legs of no length there is nothing to interpolate, so a frame must end exactly on 1.0 or on
// the default swell of 1.1. A NaN from dividing by the zero time would fail both comparisons.
TEST_F(PulseAndPopTest, AZeroLengthPulseJumpsBetweenItsEndsWithoutStalling) {
    engine::GameObject& badge = element("Badge");
    badge.addComponent<LoopScaleTweenAnim>()->_time = 0.0f;
    badge.setActive(true);
    for (int i = 0; i < 6; ++i) {
        world.stepFrames(1);
        const float x = scale(badge).x;
        EXPECT_TRUE(x == 1.0f || x == 1.1f) << "frame " << i << ": " << x;
    }
    badge.setActive(false);
    badge.setActive(true);
    EXPECT_EQ(scale(badge), engine::Vec3(1.0f));
}

}  // namespace
}  // namespace game
