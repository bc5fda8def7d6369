/*
 * Checks clips synthesized from a recipe by comparing rendered samples with values worked out by
 * hand. `plain` builds a clip from one waveform and one frequency; a test then adjusts the recipe,
 * calls `render` with a sample rate and looks at chosen samples, at zero crossings or at the whole
 * buffer. The last two tests turn to the `AudioClips` library, which finds clips by name and hands
 * out pointers to its own entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

using namespace engine;

namespace {

constexpr int kRate = 8000;

AudioClip plain(Waveform waveform, float frequency, float length) {
    AudioClip c{"test", length, {}};
    c.recipe.waveform = waveform;
    c.recipe.frequency = frequency;
    return c;
}

}  // namespace

TEST(Synthesis, ToneSamplesAreTheWaveAtEachInstant) {
    // 100 Hz at 8 kHz: 80 samples a cycle, so sample 20 is a quarter cycle in.
    const std::vector<float> sine = plain(Waveform::Sine, 100.0f, 0.01f).render(kRate);
    ASSERT_EQ(sine.size(), 80u);
    EXPECT_NEAR(sine[0], 0.0f, 1e-6f);
    EXPECT_NEAR(sine[20], 1.0f, 1e-5f);
    EXPECT_NEAR(sine[60], -1.0f, 1e-5f);
    EXPECT_NEAR(sine[10], std::sqrt(0.5f), 1e-5f);

    // With p as the fraction of a cycle, the saw expected here is 2p in the first half and 2p - 2
    // in the second: p = 0.25 gives 0.5 and p = 0.75 gives -0.5.
    const std::vector<float> saw = plain(Waveform::Saw, 100.0f, 0.01f).render(kRate);
    EXPECT_NEAR(saw[20], 0.5f, 1e-5f);
    EXPECT_NEAR(saw[60], -0.5f, 1e-5f);
    const std::vector<float> triangle = plain(Waveform::Triangle, 100.0f, 0.01f).render(kRate);
    EXPECT_NEAR(triangle[20], 1.0f, 1e-5f);
    // Sample 30 is 0.375 of a cycle, midway between the peak at a quarter and the zero at a half.
    EXPECT_NEAR(triangle[30], 0.5f, 1e-5f);
}

TEST(Synthesis, EnvelopeShapesTheStartAndTheEnd) {
    // A square wave is +-1, so each sample is the envelope's level with the wave's sign.
    AudioClip c = plain(Waveform::Square, 100.0f, 0.02f);
    // The order is attack time, decay time, sustain level, release time; the third number is a
    // level and not a duration.
    c.recipe.envelope = {0.01f, 0.0f, 1.0f, 0.01f};
    const std::vector<float> s = c.render(kRate);
    ASSERT_EQ(s.size(), 160u);
    EXPECT_NEAR(s[20], 0.25f, 1e-5f);    // t = 2.5 ms of a 10 ms attack, first half-cycle
    EXPECT_NEAR(s[140], -0.25f, 1e-5f);  // 2.5 ms before the end of a 10 ms release, second half-cycle

    c.recipe.envelope = {0.0f, 0.01f, 0.5f, 0.0f};
    EXPECT_NEAR(c.envelopeAt(0.005f), 0.75f, 1e-6f);  // half-way down the decay to 0.5
    EXPECT_NEAR(c.envelopeAt(0.015f), 0.5f, 1e-6f);
}

TEST(Synthesis, SweepGlidesExponentially) {
    // From 100 Hz to 400 Hz over 1 s, f(t) = 100 * 4^t: 100 * 3 / ln 4 = 216.4 cycles in all.
    AudioClip c = plain(Waveform::Sine, 100.0f, 1.0f);
    c.recipe.endFrequency = 400.0f;
    const std::vector<float> s = c.render(kRate);
    // Counts upward zero crossings, one for each completed cycle. The wave starts at 0 with no
    // sample before it, so the start adds none. A linear glide would average 250 Hz and give about
    // 250, which tells the two shapes apart.
    int rising = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        rising += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    }
    EXPECT_EQ(rising, 216);
}

TEST(Synthesis, RenderingIsDeterministicAndSeeded) {
    AudioClip c = plain(Waveform::Sine, 220.0f, 0.1f);
    c.recipe.noise = NoiseKind::White;
    c.recipe.noiseLevel = 0.5f;
    const std::vector<float> first = c.render(22050);
    EXPECT_EQ(first, c.render(22050));
    // The seed is the one thing changed, so a different buffer can come only from the noise.
    c.recipe.seed = 2;
    EXPECT_NE(first, c.render(22050));
}

TEST(Synthesis, TheLibraryHoldsEveryClipTheGameUses) {
    const std::vector<std::string> wanted = {"shot_sniper", "shot_assault", "reload", "empty_click",
                                             "shell_drop",  "footstep",     "jump",   "hurt",
                                             "ui_click",    "rotor",        "explosion",
                                             "ui_level_complete", "ui_level_fail", "ui_star", "ui_coin",
                                             "ui_countdown", "ambience_wind", "balloon_pop"};
    for (const std::string& name : wanted) {
        const AudioClip* c = AudioClips::get(name);
        ASSERT_NE(c, nullptr) << name;
        const std::vector<float> s = c->render(22050);
        EXPECT_EQ(static_cast<int>(s.size()), static_cast<int>(std::lround(c->length * 22050.0))) << name;
        EXPECT_EQ(s, c->render(22050)) << name;
        float peak = 0.0f;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.05f) << name << " is all but silent";
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_EQ(AudioClips::get("no_such_sound"), nullptr);
}

TEST(Synthesis, AddedClipsReplaceByNameAndStayPut) {
    const AudioClip& added = AudioClips::add({"test_added", 0.5f, {}});
    const AudioClip* before = AudioClips::get("test_added");
    EXPECT_EQ(before, &added);
    AudioClips::add({"test_added", 0.75f, {}});
    // The second add overwrites the entry in place, so a pointer taken earlier stays valid and
    // sees the new length.
    EXPECT_EQ(AudioClips::get("test_added"), before);
    EXPECT_FLOAT_EQ(before->length, 0.75f);
}
