/*
 * Plays sounds through a world whose audio system runs on a headless backend, then compares what
 * the source reports with what the backend holds. The `Audio` fixture supplies the world, two
 * clips of known length and helpers that make a source and step frames of 1/8 s. A call on a
 * source changes its own state first, and a stepped frame passes that on to the backend, so tests
 * step at least one frame before they expect a new voice. `Position` and `Distance` run the same
 * fixture over tables of hand-computed cases.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A world with the audio system on its headless backend, and two plain clips of known length.
class Audio : public ::testing::Test {
protected:
    // The members below are initialized before this body runs, so the world and its audio system
    // already exist when the types are registered and the statics are reset. Adding the two clips
    // for each test is harmless, since a clip of the same name is replaced.
    Audio() {
        registerCoreTypes();
        registerAudioTypes();
        Log::setQuiet(true);
        resetStatics();
        AudioClips::add({"test_tone", 2.0f, {}});
        AudioClips::add({"test_blip", 0.5f, {}});
    }

    // The order of these three members matters: `audio` is created inside `world`, and `heard` is
    // taken from `audio`.
    World world;
    AudioSystem& audio = world.addSystem<AudioSystem>();
    HeadlessAudioBackend& heard = *audio.headless();

    // Returns a source that is active but silent. `playOnAwake` is on unless cleared, so it has to
    // be switched off before the activation, or the clip would start by itself.
    AudioSource& source(const char* clip, const char* name = "Speaker") {
        GameObject& o = world.createObject(name);
        o.setActive(false);  // fields first, as the scene loader does, then activation
        AudioSource& s = *o.addComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = false;
        o.setActive(true);
        return s;
    }
    // An eighth of a second is exact in binary, so positions add up without rounding error.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(0.125f);
        }
    }
};

struct PositionCase {
    float pitch;
    bool loop;
    int frames;  // of 1/8 s; the first one hands the sound to the backend at 0
    float time;
    bool playing;
};

class Position : public Audio, public ::testing::WithParamInterface<PositionCase> {};

}  // namespace

TEST_P(Position, AdvancesAtPitchTimesRealTime) {
    const PositionCase c = GetParam();
    AudioSource& s = source("test_tone");
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.play();
    // The first frame starts the voice at 0, so n frames move it n - 1 steps of 0.125 s times the
    // pitch. At pitch 1.5, 11 frames give 10 x 0.1875 = 1.875, still inside the 2 s clip; a
    // twelfth gives 2.0625, which ends the sound or, when looping, wraps to 0.0625.
    frames(c.frames);
    EXPECT_FLOAT_EQ(s.time(), c.time);
    EXPECT_EQ(s.isPlaying(), c.playing);
    EXPECT_EQ(heard.isPlaying("test_tone"), c.playing);
    if (c.playing) {
        // Asserted and not merely expected, because the next lines index the first voice.
        ASSERT_EQ(heard.voices().size(), 1u);
        EXPECT_FLOAT_EQ(heard.voices()[0].position, c.time);
        EXPECT_FLOAT_EQ(heard.voices()[0].pitch, c.pitch);
    }
}

INSTANTIATE_TEST_SUITE_P(HandComputed, Position,
                         ::testing::Values(PositionCase{1.5f, false, 5, 0.75f, true},     // 4 x 0.1875
                                           PositionCase{0.5f, false, 5, 0.25f, true},
                                           PositionCase{1.5f, false, 11, 1.875f, true},
                                           PositionCase{1.5f, false, 12, 0.0f, false},   // 2.0625: ended
                                           PositionCase{1.5f, true, 12, 0.0625f, true})); // wrapped

TEST_F(Audio, PlaysOnThroughAPausedGame) {
    AudioSource& s = source("test_tone");
    s.play();
    // Positions follow real time: with the game's time stopped, five frames still move the clip 4
    // x 0.125 = 0.5 s.
    world.time().timeScale = 0.0f;
    frames(5);
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
    EXPECT_TRUE(heard.isPlaying("test_tone"));
}

TEST_F(Audio, OneShotsRunBesideTheMainClip) {
    AudioSource& s = source("test_tone");
    s.volume = 0.8f;
    s.play();
    frames(3);
    s.playOneShot("test_blip", 0.5f);
    frames(1);
    // Three frames brought the main clip to 0.25 and the fourth to 0.375; that fourth frame is
    // also the one that starts the blip at 0.
    EXPECT_FLOAT_EQ(s.time(), 0.375f);
    EXPECT_TRUE(heard.isPlaying("test_blip"));
    // A one-shot's own scale multiplies the source's volume: 0.8 x 0.5 = 0.4. The main clip keeps
    // the plain 0.8.
    EXPECT_FLOAT_EQ(heard.volumeOf("test_blip"), 0.4f);
    EXPECT_FLOAT_EQ(heard.volumeOf("test_tone"), 0.8f);

    s.stop();  // the main clip only
    frames(3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_FALSE(heard.isPlaying("test_tone"));
    EXPECT_TRUE(heard.isPlaying("test_blip"));
    // The blip stood at 0.375 s after the three frames above. This one takes it to 0.5 s, exactly
    // its length, which already counts as finished.
    frames(1);  // the half-second blip is done
    EXPECT_FALSE(heard.isPlaying("test_blip"));
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(heard.voices().empty());
}

TEST_F(Audio, PlayingAgainRestartsAndPauseHolds) {
    AudioSource& s = source("test_tone");
    s.play();
    frames(3);
    s.play();
    frames(1);
    // The restarted clip spends its first frame at 0 again. The backend has counted two starts but
    // holds one voice, so the restart replaced the old voice and did not layer a second one over
    // it.
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_EQ(heard.startedCount(), 2);
    EXPECT_EQ(heard.voices().size(), 1u);

    frames(2);
    s.pause();
    frames(4);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    EXPECT_FALSE(heard.isPlaying("test_tone"));
    s.unPause();
    frames(1);
    // Resuming differs from a fresh start: the position held at 0.25 moves on in the very first
    // frame, to 0.375.
    EXPECT_FLOAT_EQ(s.time(), 0.375f);

    s.setTime(5.0f);  // kept within the clip
    EXPECT_FLOAT_EQ(s.time(), 2.0f);
}

TEST_F(Audio, MasterVolumeIsClampedAndScalesEverySource) {
    AudioSource& s = source("test_tone");
    s.volume = 0.5f;
    s.play();
    struct Case {
        float set, master;
    };
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}}) {
        audio.setMasterVolume(c.set);
        EXPECT_FLOAT_EQ(audio.masterVolume(), c.master);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.master);
        frames(1);
        // The source's 0.5 is multiplied by the clamped master, so a setting of 1.5 leaves 0.5,
        // -0.2 gives 0 and 0.4 gives 0.2.
        EXPECT_FLOAT_EQ(heard.voices()[0].volume, 0.5f * c.master) << c.set;
    }
    // Muting lowers the volume to 0 but keeps the voice, so the clip goes on and there is still a
    // first voice to read.
    s.mute = true;
    frames(1);
    EXPECT_FLOAT_EQ(heard.voices()[0].volume, 0.0f);
}

struct DistanceCase {
    AudioRolloff rolloff;
    float distance;
    float attenuation;
};

class Distance : public Audio, public ::testing::WithParamInterface<DistanceCase> {};

// Heard from a listener at the origin, minDistance 2 and maxDistance 10.
TEST_P(Distance, AttenuatesBetweenMinAndMax) {
    const DistanceCase c = GetParam();
    world.createObject("Ears").addComponent<AudioListener>();
    AudioSource& s = source("test_tone");
    s.transform().setPosition({0.0f, 0.0f, c.distance});
    s.spatialBlend = 1.0f;
    s.minDistance = 2.0f;
    s.maxDistance = 10.0f;
    s.rolloff = c.rolloff;
    s.volume = 0.8f;
    audio.setMasterVolume(0.5f);
    s.play();
    frames(1);
    // The 0.4 is the source's 0.8 times the master's 0.5. For the logarithmic case at distance 6
    // the backend should hear 0.4 / 3 = 0.133, and 0.267 once the blend is halved below.
    EXPECT_NEAR(heard.volumeOf("test_tone"), 0.4f * c.attenuation, 1e-6f);

    s.spatialBlend = 0.5f;  // half placed: half-way between no attenuation and the full one
    frames(1);
    EXPECT_NEAR(heard.volumeOf("test_tone"), 0.4f * (1.0f + c.attenuation) / 2.0f, 1e-6f);
}

// The logarithmic cases follow minDistance / distance, with the distance held between 2 and 10.
// The linear ones follow (10 - distance) / (10 - 2), so 6 gives 4 / 8 = 0.5 and 10 or more gives
// silence.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, Distance,
    ::testing::Values(DistanceCase{AudioRolloff::Logarithmic, 1.0f, 1.0f},
                      DistanceCase{AudioRolloff::Logarithmic, 2.0f, 1.0f},
                      DistanceCase{AudioRolloff::Logarithmic, 6.0f, 1.0f / 3.0f},  // 2 / 6
                      DistanceCase{AudioRolloff::Logarithmic, 10.0f, 0.2f},        // 2 / 10
                      DistanceCase{AudioRolloff::Logarithmic, 20.0f, 0.2f},        // held beyond max
                      DistanceCase{AudioRolloff::Linear, 2.0f, 1.0f},
                      DistanceCase{AudioRolloff::Linear, 6.0f, 0.5f},
                      DistanceCase{AudioRolloff::Linear, 10.0f, 0.0f},
                      DistanceCase{AudioRolloff::Linear, 20.0f, 0.0f}));

TEST_F(Audio, PansAndShiftsPitchFromWhereTheListenerIs) {
    world.createObject("Ears").addComponent<AudioListener>();
    AudioSource& s = source("test_tone");
    s.spatialBlend = 1.0f;
    s.transform().setPosition({-10.0f, 0.0f, 0.0f});
    s.play();
    frames(1);
    EXPECT_NEAR(heard.voices()[0].pan, -1.0f, 1e-6f);
    EXPECT_NEAR(heard.voices()[0].pitch, 1.0f, 1e-6f);
    // Closing in at a tenth of the speed of sound: 343 / (343 - 34.3) = 1.1111.
    s.transform().setPosition({-10.0f + 34.3f * 0.125f, 0.0f, 0.0f});
    // Speed comes from the change of position over one frame: 4.2875 units in 0.125 s is 34.3 per
    // second, so the frame just before this move serves as the starting point.
    frames(1);
    EXPECT_NEAR(heard.voices()[0].pitch, 1.0f / 0.9f, 1e-4f);
    s.dopplerLevel = 0.0f;
    frames(1);
    EXPECT_NEAR(heard.voices()[0].pitch, 1.0f, 1e-6f);
}

TEST_F(Audio, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    GameObject& o = world.createObject("Chopper");
    o.setActive(false);
    AudioSource& s = *o.addComponent<AudioSource>();
    s.clip = "rotor";
    s.loop = true;
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    // The source reports playing as soon as the object is active, while the backend hears of it
    // only in the next frame. Deactivation further down silences both at once, with no frame
    // between.
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_TRUE(heard.isPlaying("rotor"));

    o.setActive(false);  // and going away stops it
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(heard.isPlaying("rotor"));
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());

    AudioSource& quiet = source("rotor", "Parked");
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(Audio, DestroyingASourceStopsItsVoices) {
    AudioSource& s = source("test_tone");
    s.play();
    s.playOneShot("test_blip");
    frames(1);
    ASSERT_EQ(heard.voices().size(), 2u);
    // `s` must not be used after this, as the component goes with its object; the checks that
    // follow look only at the backend.
    world.destroy(s.gameObject());
    frames(1);
    EXPECT_TRUE(heard.voices().empty());
}

TEST_F(Audio, AShortSoundStillReachesTheBackend) {
    AudioSource& s = source("test_tone");
    s.playOneShot("ui_click");  // 50 ms, shorter than the frame
    // A new sound is handed over at position 0 before any time is counted against it, so it is
    // heard for one frame even though the frame outlasts it. The next frame takes it past its end.
    frames(1);
    EXPECT_TRUE(heard.isPlaying("ui_click"));
    frames(1);
    EXPECT_FALSE(heard.isPlaying("ui_click"));
}

TEST_F(Audio, UnknownClipsPlayNothing) {
    AudioSource& s = source("no_such_sound");
    s.play();
    s.playOneShot("no_such_sound_either");
    frames(1);
    // A name missing from the library is no error to the caller: the source stays stopped and no
    // voice is made.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(heard.voices().empty());
}

TEST_F(Audio, FieldsAndCallsComeThroughReflection) {
    AudioSource& s = source("test_tone");
    const FieldInfo* rolloff = s.type().findField("rolloff");
    ASSERT_NE(rolloff, nullptr);
    // The enum field takes its value by name, as text, and `set` tells whether the conversion
    // worked.
    ASSERT_TRUE(rolloff->set(s, Value("Linear")));
    EXPECT_EQ(s.rolloff, AudioRolloff::Linear);
    EXPECT_TRUE(s.callOperation("play"));
    EXPECT_TRUE(s.callOperation("playOneShot", {Value("test_blip"), Value(0.5f)}));
    frames(3);
    const FieldInfo* time = s.type().findField("time");
    ASSERT_NE(time, nullptr);
    // Three frames put both sounds at 0.25 s, so the half-second blip is still running and counts
    // as one one-shot.
    EXPECT_EQ(time->get(s), Value(0.25f));
    EXPECT_EQ(s.oneShotCount(), 1);
}
