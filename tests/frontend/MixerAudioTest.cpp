// The SDL_mixer backend: the samples a voice plays, and voices on SDL's dummy driver (CI has no sound card).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "frontend/MixerAudio.h"

namespace engine {
namespace {

TEST(VoiceSamples, PitchResamplesAndTheOffsetSkips) {
    // A ramp makes every resampled value checkable: sample i holds i / 1000.
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i) / 1000.0f;
    }
    const struct {
        float pitch;
        float offset;
        size_t frames;
        float secondValue;  // the value of the second frame
    } cases[] = {
        {1.0f, 0.0f, 1000, 0.001f},
        {2.0f, 0.0f, 500, 0.002f},   // twice as fast: half the frames
        {0.5f, 0.0f, 2000, 0.0005f}, // half speed: interpolated between samples
        {1.0f, 0.5f, 500, 0.501f},   // at 1000 Hz, half a second in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " offset " << c.offset);
        const std::vector<int16_t> out = MixerAudio::voiceSamples(ramp, 1000, c.offset, c.pitch);
        ASSERT_EQ(out.size(), c.frames * 2);
        EXPECT_EQ(out[2], out[3]);  // the same sample on both sides: panning is the mixer's
        EXPECT_NEAR(out[2] / 32767.0f, c.secondValue, 1.5e-4f);
    }
    EXPECT_TRUE(MixerAudio::voiceSamples(ramp, 1000, 2.0f, 1.0f).empty());  // past the end
    const std::vector<float> loud{3.0f, -3.0f};
    const auto clipped = MixerAudio::voiceSamples(loud, 1000, 0.0f, 1.0f);
    EXPECT_EQ(clipped[0], 32767);
    EXPECT_EQ(clipped[2], -32767);
}

class MixerVoices : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string error;
        audio = MixerAudio::open(error);
        if (!audio) {
            GTEST_SKIP() << "SDL_mixer would not open even the dummy driver: " << error;
        }
        blip.name = "test blip";
        blip.length = 0.05f;
        hum.name = "test hum";
        hum.length = 5.0f;
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
    }
    Voice voice(VoiceId id, const AudioClip& clip) const {
        Voice v;
        v.id = id;
        v.clip = &clip;
        v.volume = 0.5f;
        return v;
    }
    static void waitForMixer() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

    std::unique_ptr<MixerAudio> audio;
    AudioClip blip, hum;
};

TEST_F(MixerVoices, StartAndStopVoices) {
    audio->start(voice(1, hum));
    audio->start(voice(2, hum));
    EXPECT_EQ(audio->playingCount(), 2);
    Voice paused = voice(1, hum);
    paused.paused = true;
    audio->update(paused);
    audio->stop(2);
    EXPECT_EQ(audio->playingCount(), 1);
    audio->stop(1);
    EXPECT_EQ(audio->playingCount(), 0);
    audio->stop(77);  // unknown voices are no error
}

TEST_F(MixerVoices, AFinishedVoiceCannotStopTheOneThatTookItsChannel) {
    audio->start(voice(1, blip));
    waitForMixer();  // the blip ends and frees its channel
    audio->start(voice(2, hum));
    ASSERT_EQ(audio->playingCount(), 1);
    audio->stop(1);  // the audio system lets go of the blip only now
    EXPECT_EQ(audio->playingCount(), 1);
    audio->stop(2);
    EXPECT_EQ(audio->playingCount(), 0);
}

}  // namespace
}  // namespace engine
