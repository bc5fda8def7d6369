/*
 * Pins down the easing curves by sampling evaluate() at the ends, just inside them and at chosen
 * points between, then checks the lookup between curves and their names. Tests that must hold for
 * the whole set walk the indices from 0 to kEaseCount, so a newly added curve is covered without
 * editing them. The log is shared between tests, so the one that counts errors clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
Ease easeAt(int index) { return static_cast<Ease>(index); }

}  // namespace

TEST(tween_Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = easeAt(i);
        SCOPED_TRACE(std::string(easeName(ease)));
        // The comparison is exact on purpose. The bare formula 2^(10 (t - 1)) gives about 0.00098
        // at t = 0, so such a curve has to treat its ends as special cases.
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f);
        // The punch rings out and comes back to rest.
        EXPECT_EQ(evaluate(ease, 1.0f), ease == Ease::Punch ? 0.0f : 1.0f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(evaluate(ease, -0.5f), 0.0f);
        // Compared with the curve's own end value, not with 1, because the punch holds at 0.
        EXPECT_EQ(evaluate(ease, 1.5f), evaluate(ease, 1.0f));
    }
}

TEST(tween_Ease, EveryCurveApproachesItsEndsContinuously) {
    // A curve whose closed form misses its end point would jump on the last frame of a tween. (The circular
    // curves are steep at their ends, hence the small step.)
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = easeAt(i);
        SCOPED_TRACE(std::string(easeName(ease)));
        // The tolerance admits the 0.00098 that an exponential curve has near 0, while a larger
        // jump still fails.
        EXPECT_NEAR(evaluate(ease, 1e-6f), 0.0f, 0.01f);
        // Near its steep end a circular curve is off by about sqrt(2 * 1e-6) = 0.0014, which
        // passes; a step of 1e-4 would give 0.014 and fail.
        EXPECT_NEAR(evaluate(ease, 1.0f - 1e-6f), evaluate(ease, 1.0f), 0.01f);
    }
}

TEST(tween_Ease, MidpointsOfEachFamily) {
    const float backS = 1.70158f;
    // The in-out version of the back curve uses a larger overshoot constant, about 2.595.
    const float inOutBackS = backS * 1.525f;
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In-out curves other than InOutElastic are sampled away from 0.5, where symmetrical ones all
    // give 0.5 and could not be told apart. The first half is the in curve at double speed and
    // half height: InOutQuad at 0.25 is 0.5 * 0.5^2 = 0.125, and its mirror at 0.75 is 1 - 0.125 =
    // 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
        {Ease::InExpo, 0.5f, 0.03125f},  // 2^(10 (t - 1))
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, 0.25f * ((backS + 1.0f) * 0.5f - backS)},
        {Ease::InOutBack, 0.25f, 0.5f * 0.25f * ((inOutBackS + 1.0f) * 0.5f - inOutBackS)},
        {Ease::OutElastic, 0.5f, 1.015625f},  // 2^-5 sin(150 degrees) + 1
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::Spring, 0.5f, 1.0510158f},  // (sin(0.25625 pi) 0.5^2.2 + 0.5) 1.6
        {Ease::Punch, 0.1f, 0.81f},        // sin(pi / 2) (1 - 0.1)^2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(tween_Ease, SpringOvershootsAndSettles) {
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, evaluate(Ease::Spring, static_cast<float>(i) / 100.0f));
    }
    // The sample at 0.5 alone reaches about 1.051, so this bound is met by the midpoint value in
    // the table above.
    EXPECT_GT(highest, 1.05f);
    EXPECT_NEAR(evaluate(Ease::Spring, 0.99f), 1.0f, 0.01f);
}

TEST(tween_Ease, NamesResolveInAnyCase) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = easeAt(i);
        Ease found = Ease::Linear;
        // The return value matters for Linear, since the variable already holds that value before
        // the call.
        ASSERT_TRUE(findEase(easeName(ease), found)) << easeName(ease);
        EXPECT_EQ(found, ease);
    }
    struct Case {
        const char* name;
        Ease ease;
    };
    const Case cases[] = {
        {"SPRING", Ease::Spring},
        {"easeoutback", Ease::OutBack},
        {"EaseInOutBounce", Ease::InOutBounce},
        {"Linear", Ease::Linear},
        {"easeInOutElastic", Ease::InOutElastic},
    };
    for (const Case& c : cases) {
        Ease found = Ease::Linear;
        EXPECT_TRUE(findEase(c.name, found)) << c.name;
        EXPECT_EQ(found, c.ease) << c.name;
    }
}

TEST(tween_Ease, UnknownNameLogsOneErrorAndEasesLinearly) {
    Log::setQuiet(true);
    // Captured lines from earlier tests would otherwise be searched too.
    Log::clearCaptured();
    Ease found = Ease::Spring;
    EXPECT_FALSE(findEase("easeOutWobble", found));
    EXPECT_EQ(easeNamed("easeOutWobble"), Ease::Linear);
    int errors = 0;
    for (const std::string& line : Log::captured()) {
        errors += line.find("easeOutWobble") != std::string::npos ? 1 : 0;
    }
    // The count spans both lookups, so it fails if each of them reports the name as well as if
    // neither does.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(easeNamed("easeOutBack"), Ease::OutBack);
}

TEST(tween_Ease, SceneFilesSetEaseFieldsByName) {
    const EnumInfo& info = EnumTraits<Ease>::info();
    // Starts at a value that is no curve, so a lookup that reports success without writing its
    // result is caught.
    int32_t value = -1;
    ASSERT_TRUE(info.valueOf("easeOutBounce", value));
    EXPECT_EQ(static_cast<Ease>(value), Ease::OutBounce);
    EXPECT_STREQ(info.nameOf(static_cast<int32_t>(Ease::Spring)), "spring");
}
