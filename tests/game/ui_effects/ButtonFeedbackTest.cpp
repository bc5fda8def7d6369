/*
 * Checks press feedback and image fades by building an element, setting up its effect, showing it
 * with setActive(true) and then stepping the test world's clock between assertions. Presses are
 * handed straight to onPointerDown and onPointerUp, so no input handling takes part. Where a check
 * follows setActive or a press with no step between, the effect must have acted inside that call.
 * Timed checks let a little more than the tween's length pass before they demand an exact final
 * value.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "game/ui_effects/ButtonAnimation.h"
#include "game/ui_effects/ButtonEffect.h"
#include "game/ui_effects/FadeEffectHandler.h"
#include "game/ui_effects/UIButtonClickAnimation.h"
#include "tests/game/ui_effects/UiEffectsFixture.h"

namespace game {
namespace {

class ButtonFeedbackTest : public testing::UiEffectsFixture {};

TEST_F(ButtonFeedbackTest, ButtonEffectGetsItsSourceOnTheFirstFrameAndClicksOnEachPress) {
    engine::GameObject& button = element("Play");
    auto* click = button.addComponent<ButtonEffect>();
    click->buttonSound = "ui_click";
    button.setActive(true);
    world.stepFrames(1);
    // The source is looked for only after one frame has run; ASSERT rather than EXPECT, because
    // the lines below dereference it.
    ASSERT_TRUE(click->Audiosource);
    EXPECT_EQ(button.getComponent<engine::AudioSource>(), click->Audiosource.get());
    EXPECT_EQ(click->Audiosource->oneShotCount(), 0) << "nothing plays before a press";
    click->onPointerDown(press());
    EXPECT_EQ(click->Audiosource->oneShotCount(), 1);
    click->onPointerDown(press());
    EXPECT_EQ(click->Audiosource->oneShotCount(), 2);
}

TEST_F(ButtonFeedbackTest, AClickShrinksAndBouncesBackToTheRememberedSize) {
    engine::GameObject& button = element("Retry");
    button.transform().setLocalScale(engine::Vec3(2.0f, 2.0f, 1.0f));
    auto* anim = button.addComponent<UIButtonClickAnimation>();
    button.setActive(true);
    EXPECT_EQ(anim->scalevalues, engine::Vec3(2.0f, 2.0f, 1.0f));

    anim->onPointerDown(press());
    EXPECT_EQ(scale(button), engine::Vec3(1.5f, 1.5f, 0.75f)) << "75 % at once";
    // 0.05 s is taken as the middle of the way back from 1.5 to 2.0, hence 1.75. After 0.12 s in
    // all the tween must be over, so the size is then compared exactly.
    world.stepSeconds(0.05f);
    EXPECT_NEAR(scale(button).x, 1.75f, 0.05f);
    world.stepSeconds(0.07f);
    EXPECT_EQ(scale(button), engine::Vec3(2.0f, 2.0f, 1.0f));

    anim->onPointerUp(press());
    world.stepSeconds(0.25f);
    EXPECT_EQ(scale(button), engine::Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_FALSE(tweening(button));

    // Hidden mid-press: back at its size at once, nothing left running.
    anim->onPointerDown(press());
    world.stepSeconds(0.03f);
    button.setActive(false);
    EXPECT_EQ(scale(button), engine::Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_FALSE(tweening(button));
}

TEST_F(ButtonFeedbackTest, AButtonShownAtNothingKeepsTheSizeItHadBefore) {
    engine::GameObject& button = element("Next");
    auto* anim = button.addComponent<UIButtonClickAnimation>();
    button.setActive(true);
    button.setActive(false);
    button.transform().setLocalScale(engine::Vec3(0.0f, 0.0f, 1.0f));  // a pop-in still to come
    button.setActive(true);
    // The size 1 from the first showing must survive this second one at (0, 0); had the zero been
    // remembered, a press would animate back to nothing.
    EXPECT_EQ(anim->scalevalues, engine::Vec3(1.0f));
    anim->onPointerDown(press());
    world.stepSeconds(0.15f);
    EXPECT_EQ(scale(button), engine::Vec3(1.0f)) << "a press never shrinks it to nothing";
}

TEST_F(ButtonFeedbackTest, APunchRingsBackToTheRestSizeAndRapidTapsNeverGrowIt) {
    engine::GameObject& button = element("Shop");
    auto* punch = button.addComponent<ButtonAnimation>();
    punch->valueX = 0.3f;
    punch->valueY = 0.2f;
    punch->timeValue = 0.4f;
    button.setActive(true);
    punch->onPointerDown(press());
    float largest = 1.0f;
    // Presses come before the loop and after frames 0, 3, 6 and 9, five in all, closer together
    // than one punch lasts. If a punch took the half-swollen size as its rest size, the peaks
    // would climb.
    for (int i = 0; i < 10; ++i) {
        world.stepFrames(1);
        largest = std::max(largest, scale(button).x);
        if (i % 3 == 0) {
            punch->onPointerDown(press());
        }
    }
    EXPECT_GT(largest, 1.05f) << "it kicks outward";
    // A single punch may reach 1 + valueX = 1.3; the other 0.01 is room for rounding.
    EXPECT_LE(largest, 1.31f);
    world.stepSeconds(0.5f);
    EXPECT_EQ(scale(button), engine::Vec3(1.0f));
}

// half is the mean of start and the target alpha: (0 + 0.5) / 2 = 0.25 and (1 + 0.5) / 2 = 0.75.
struct FadeCase {
    int mode;
    float start;
    float half;  // halfway to an alpha of 0.5
};

class FadeEffectHandlerModes : public ButtonFeedbackTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeEffectHandlerModes, FadesTheImageFromItsModesStartToTheAmountOnEveryShowing) {
    engine::GameObject& shade = element("Shade");
    auto* image = shade.addComponent<engine::Image>();
    auto* fade = shade.addComponent<FadeEffectHandler>();
    fade->_fademode = GetParam().mode;
    fade->fadeAmount = 0.5f;
    fade->fadeTime = 1.0f;
    fade->fadeDelay = 0.25f;
    // The first showing leaves the alpha at 0.5, so the second passes only if the start alpha is
    // written again.
    for (int showing = 0; showing < 2; ++showing) {
        shade.setActive(true);
        EXPECT_EQ(image->color.a, GetParam().start) << "showing " << showing;
        world.stepSeconds(0.2f);
        EXPECT_EQ(image->color.a, GetParam().start) << "during the delay";
        // 0.2 + 0.55 = 0.75 s is the 0.25 s delay plus half of the 1 s fade; the next 0.6 s lead
        // to 1.35 s, past the end at 1.25 s.
        world.stepSeconds(0.55f);
        EXPECT_NEAR(image->color.a, GetParam().half, 0.03f);
        world.stepSeconds(0.6f);
        EXPECT_EQ(image->color.a, 0.5f);
        shade.setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FadeEffectHandlerModes,
                         ::testing::Values(FadeCase{0, 0.0f, 0.25f}, FadeCase{1, 1.0f, 0.75f},
                                           FadeCase{2, 1.0f, 0.75f}));

}  // namespace
}  // namespace game
