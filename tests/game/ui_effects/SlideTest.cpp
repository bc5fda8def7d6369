/*
 * Checks effects that slide an element in from an offset, and an arrow that bobs, by comparing
 * positions at chosen moments of simulated time. The start is the resting place plus or minus
 * defaultValue along one axis, and the slide ends back at rest. Layout elements are followed by
 * their anchored position, scene objects and the gun part by their transform. The resting place
 * has to be recorded once and reused: reading it again after an interrupted slide would shift the
 * start and the end.
 */
#include <gtest/gtest.h>

#include "game/ui_effects/ArrowAnim.h"
#include "game/ui_effects/MoveEffectHandler.h"
#include "game/ui_effects/MoveEffectHandlerGun.h"
#include "game/ui_effects/MoveTweenAnim.h"
#include "tests/game/ui_effects/UiEffectsFixture.h"

namespace game {
namespace {

constexpr float kNear = 0.01f;

class SlideTest : public testing::UiEffectsFixture {};

// Up adds the offset to y and Down subtracts it; Right adds it to x and Left subtracts it. For Up
// that is -20 + 300 = 280, for Left 40 - 300 = -260.
struct SlideCase {
    eMOVE_MODE mode;
    engine::Vec2 start;  // where an element resting at (40, -20) starts, with an offset of 300
};

class MoveTweenAnimModes : public SlideTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(MoveTweenAnimModes, SlidesAnElementInFromItsSideBackToWhereItRests) {
    engine::GameObject& page = element("Panel", {40.0f, -20.0f});
    auto* slide = page.addComponent<MoveTweenAnim>();
    slide->_moveMode = GetParam().mode;
    slide->defaultValue = 300.0f;
    slide->moveTime = 1.0f;
    slide->moveDelay = 0.25f;
    slide->tweenType = "linear";
    page.setActive(true);
    EXPECT_EQ(anchored(page), GetParam().start) << "on its start side at once, delay included";
    world.stepSeconds(0.25f + 0.5f);
    // Half of the 1 s slide has passed after the delay, so a linear tween stands at the mean of
    // start and rest: for Up, y = (280 - 20) / 2 = 130.
    const engine::Vec2 half = (GetParam().start + engine::Vec2(40.0f, -20.0f)) * 0.5f;
    // The slide covers 300 units a second, so 6 units allow for a timing error of 0.02 s.
    EXPECT_NEAR(anchored(page).x, half.x, 6.0f);
    EXPECT_NEAR(anchored(page).y, half.y, 6.0f);
    world.stepSeconds(0.6f);
    EXPECT_EQ(anchored(page), engine::Vec2(40.0f, -20.0f));
    EXPECT_EQ(slide->_InitialPosition, engine::Vec3(40.0f, -20.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Modes, MoveTweenAnimModes,
                         ::testing::Values(SlideCase{eMOVE_MODE::Up, {40.0f, 280.0f}},
                                           SlideCase{eMOVE_MODE::Down, {40.0f, -320.0f}},
                                           SlideCase{eMOVE_MODE::Left, {-260.0f, -20.0f}},
                                           SlideCase{eMOVE_MODE::Right, {340.0f, -20.0f}}));

TEST_F(SlideTest, ShownTwiceASlideStartsBothTimesFromTheSameRestingPlace) {
    engine::GameObject& page = element("Panel", {0.0f, 50.0f});
    auto* slide = page.addComponent<MoveEffectHandler>();
    EXPECT_EQ(slide->defaultValue, 1500.0f);
    page.setActive(true);
    EXPECT_EQ(anchored(page), engine::Vec2(0.0f, 1550.0f));
    world.stepSeconds(0.2f);
    const float midway = anchored(page).y;
    // Only the bounds are checked, as this test sets no easing and an exact midpoint would depend
    // on it.
    EXPECT_LT(midway, 1550.0f);
    EXPECT_GT(midway, 50.0f);

    // Hidden mid-slide: shown again, it starts from the same place and ends where it rests.
    page.setActive(false);
    page.setActive(true);
    // Had the rest been read again at the hidden position, the start would be midway + 1500
    // instead of 50 + 1500.
    EXPECT_EQ(anchored(page), engine::Vec2(0.0f, 1550.0f));
    world.stepSeconds(0.6f);
    EXPECT_EQ(anchored(page), engine::Vec2(0.0f, 50.0f));
    EXPECT_FALSE(tweening(page));
}

// A rest of (0, 0) looks the same as a position that was never set, so zero cannot serve as the
// mark for not recorded yet. Hidden mid-slide at, say, x = 400, a second reading would start the
// next slide at 1400 instead of 1000.
TEST_F(SlideTest, AnElementRestingAtTheOriginIsNotReadAgainMidSlide) {
    engine::GameObject& page = element("Panel", {0.0f, 0.0f});
    auto* slide = page.addComponent<MoveTweenAnim>();
    slide->_moveMode = eMOVE_MODE::Right;
    page.setActive(true);
    world.stepSeconds(0.2f);
    page.setActive(false);
    page.setActive(true);
    EXPECT_EQ(anchored(page), engine::Vec2(1000.0f, 0.0f)) << "the start is its rest plus the offset";
    world.stepSeconds(0.6f);
    EXPECT_NEAR(anchored(page).x, 0.0f, kNear);
}

TEST_F(SlideTest, ASceneObjectSlidesInWorldCoordinatesFromItsOwnPlace) {
    // The parent at x = 10 makes local and world positions differ: the sign's world place is (11,
    // 2, 3), and starting 5 lower gives y = 2 - 5 = -3. Mixing the two spaces would show in x.
    engine::GameObject& rig = sceneObject("Rig");
    rig.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    rig.setActive(true);
    engine::GameObject& sign = sceneObject("Sign", &rig);
    sign.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    auto* slide = sign.addComponent<MoveTweenAnim>();
    slide->_moveMode = eMOVE_MODE::Down;
    slide->defaultValue = 5.0f;
    sign.setActive(true);
    EXPECT_NEAR(sign.transform().position().y, -3.0f, kNear) << "starts 5 below its world place";
    EXPECT_NEAR(sign.transform().position().x, 11.0f, kNear);
    world.stepSeconds(0.6f);
    // The end is compared in local space, so the sign must land exactly where it was placed under
    // its parent.
    EXPECT_EQ(sign.transform().localPosition(), engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(SlideTest, TheGunAssemblesOnlyWhenAskedAndAlwaysMovesItsTransform) {
    engine::GameObject& barrel = element("Barrel", {5.0f, 5.0f});
    // The transform and the anchored position get different values, so the checks can tell which
    // of them the slide moves and records. Left by 4 from x = 2 gives -2.
    barrel.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
    auto* slide = barrel.addComponent<MoveEffectHandlerGun>();
    slide->_moveMode = eMOVE_MODE::Left;
    slide->defaultValue = 4.0f;
    barrel.setActive(true);
    world.stepSeconds(0.6f);
    EXPECT_FALSE(tweening(barrel)) << "showing it does not slide it";

    ASSERT_EQ(barrel.sendMessage("ShowGunAssembleAnim"), 1) << "reachable by name";
    EXPECT_NEAR(barrel.transform().position().x, -2.0f, kNear);
    EXPECT_EQ(anchored(barrel), engine::Vec2(5.0f, 5.0f)) << "its layout place is left alone";
    world.stepSeconds(0.6f);
    EXPECT_EQ(barrel.transform().localPosition(), engine::Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(slide->_InitialPosition, engine::Vec3(2.0f, 0.0f, 0.0f));
}

TEST_F(SlideTest, TheArrowBobsUpAndDownFromTheHeightItFirstHad) {
    engine::GameObject& arrow = element("Arrow", {0.0f, 10.0f});
    auto* bob = arrow.addComponent<ArrowAnim>();
    bob->defaultValue = 20.0f;
    bob->moveTime = 0.5f;
    arrow.setActive(true);
    struct Moment { float at; float y; };
    // The height swings between 10 and 10 + 20 = 30 with 0.5 s a leg, so 0.25 s and 0.75 s both
    // give 20, once rising and once falling.
    const Moment moments[] = {{0.25f, 20.0f}, {0.5f, 30.0f}, {0.75f, 20.0f}, {1.0f, 10.0f}, {1.5f, 30.0f}};
    float elapsed = 0.0f;
    for (const Moment& m : moments) {
        world.stepSeconds(m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(anchored(arrow).y, m.y, 1.0f) << "at " << m.at << " s";
    }

    // Hidden near the top and shown again: it bobs from its first height, not from where it stopped.
    world.stepSeconds(0.2f);
    // 1.7 s in, the arrow is on its way down, well above 10, so a height read again here would
    // fail the next check.
    arrow.setActive(false);
    arrow.setActive(true);
    EXPECT_EQ(anchored(arrow).y, 10.0f);
    world.stepSeconds(0.5f);
    EXPECT_NEAR(anchored(arrow).y, 30.0f, 1.0f);
}

}  // namespace
}  // namespace game
