/*
 * Checks the clip player by stepping a small world and comparing clip times, weights and received
 * events with values worked out by hand. ClipPlayer puts a recorder and a player on one object, so
 * the events a clip calls end up in a list the tests can read. The tests go from plain playback to
 * events, cross-fades, pausing, activation and the reflected clip list.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

using namespace engine;
using animtest::AnimWorld;
using animtest::EventRecorder;

namespace {

class ClipPlayer : public AnimWorld {
protected:
    // Members are initialised in the order they are declared, and both components below are added
    // to this object, so it must come first.
    GameObject& gun = world.createObject("Gun");
    EventRecorder& recorder = *gun.addComponent<EventRecorder>();
    Animation& player = *gun.addComponent<Animation>();

    AnimationState& playClip(AnimationClip clip) {
        // Copied now because the clip is moved away on the next line, while the name is still
        // needed twice.
        const std::string name = clip.name;
        player.addClip(std::move(clip));
        EXPECT_TRUE(player.play(name));
        return *player.state(name);
    }
};

struct PlaybackCase {
    float length;
    bool loop;
    float speed;
    int frames;  // of 1/8 s
    // Expected clip time after the frames; a clip that ended reads 0 because it is rewound.
    float time;
    bool playing;
};

class Playback : public ClipPlayer, public ::testing::WithParamInterface<PlaybackCase> {};

}  // namespace

TEST_P(Playback, TimeFollowsSpeedAndLooping) {
    const PlaybackCase c = GetParam();
    player.addClip({"reload", c.length, c.loop, {}});
    // Set before play because the backwards cases expect to begin at the clip's end: 1 - 2 × 0.125
    // = 0.75.
    player.state("reload")->speed = c.speed;
    ASSERT_TRUE(player.play("reload"));
    frames(c.frames);
    const AnimationState& s = *player.state("reload");
    EXPECT_FLOAT_EQ(s.time, c.time);
    EXPECT_FLOAT_EQ(s.normalizedTime(), c.time / c.length);
    EXPECT_FLOAT_EQ(s.length(), c.length);
    EXPECT_EQ(player.isPlaying("reload"), c.playing);
}

// The clip time is frames × 0.125 × speed before any wrap or stop: 3 × 0.125 × 2 = 0.75 in the
// second case.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, Playback,
    ::testing::Values(PlaybackCase{1.0f, false, 1.0f, 4, 0.5f, true},
                      PlaybackCase{1.0f, false, 2.0f, 3, 0.75f, true},
                      PlaybackCase{1.0f, false, 2.0f, 4, 0.0f, false},     // reached its end: stopped, rewound
                      PlaybackCase{0.5f, true, 1.5f, 3, 0.0625f, true},    // 0.5625 wraps to 0.0625
                      PlaybackCase{0.25f, true, 0.5f, 4, 0.0f, true},      // exactly one loop
                      PlaybackCase{1.0f, false, -1.0f, 2, 0.75f, true},    // backwards from the end
                      PlaybackCase{1.0f, false, -1.0f, 8, 0.0f, false}));

TEST_F(ClipPlayer, PlayingAnotherClipStopsThisOneAndReplayingGoesOn) {
    player.addClip({"idle", 1.0f, true, {}});
    player.addClip({"fire", 1.0f, false, {}});
    player.play("idle");
    frames(2);
    // Playing the clip that already runs must not rewind it, so its time stays at 2 × 0.125 =
    // 0.25.
    player.play("idle");
    EXPECT_FLOAT_EQ(player.state("idle")->time, 0.25f);
    player.play("fire");
    EXPECT_FALSE(player.isPlaying("idle"));
    EXPECT_FLOAT_EQ(player.state("idle")->time, 0.0f);
    EXPECT_TRUE(player.isPlaying("fire"));
    // A failed play must leave the running clip alone.
    EXPECT_FALSE(player.play("missing"));
    EXPECT_TRUE(player.isPlaying("fire"));
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayer, EventsFireOncePerPass) {
    AnimationClip clip{"reload", 1.0f, false, {}};
    clip.addEvent(0.0f, "mark", "start").addEvent(0.25f, "mark", "magOut").addEvent(1.0f, "mark", "end");
    playClip(clip);
    frames(2);  // lands exactly on the magazine event
    // The event at 0 counts as passed even though playback begins exactly on it.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start", "magOut"}));
    frames(6);  // and on the clip's end, which stops it
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start", "magOut", "end"}));
    EXPECT_FALSE(player.isPlaying());
    // More frames show that a clip stopped at its end does not call its last event again.
    frames(4);
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(ClipPlayer, ABigStepCallsEveryEventItPassesInOrder) {
    AnimationClip clip{"burst", 1.0f, false, {}};
    // Added out of time order on purpose: the calls must follow the event times, not the order of
    // adding.
    clip.addEvent(0.3f, "mark", "second").addEvent(0.2f, "mark", "first");
    playClip(clip);
    world.step(0.125f);
    EXPECT_TRUE(recorder.calls.empty());
    world.step(0.25f);  // 0.125 -> 0.375 passes both
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ClipPlayer, EventsAcrossTheLoopSeamFireOnBothSidesOnce) {
    AnimationClip clip{"walk", 1.0f, true, {}};
    clip.addEvent(0.1f, "mark", "left").addEvent(0.9f, "mark", "right");
    AnimationState& s = playClip(clip);
    world.step(0.25f);
    ASSERT_EQ(recorder.calls, (std::vector<std::string>{"left"}));
    // The state is a reference into the player, so this moves playback to just before the right
    // foot at 0.9.
    s.time = 0.85f;
    world.step(0.3f);  // 0.85 -> 1.15: the right foot of this loop, the left of the next
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"left", "right", "left"}));
    // 1.15 wraps to 0.15; the comparison is loose because 0.85 and 0.3 have no exact binary form.
    EXPECT_NEAR(s.time, 0.15f, 1e-6f);
    world.step(0.25f);  // 0.15 -> 0.4: that left foot has been called already
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(ClipPlayer, AnEventThatStopsPlaybackEndsThePass) {
    AnimationClip clip{"fire", 1.0f, false, {}};
    clip.addEvent(0.1f, "stopAll").addEvent(0.2f, "mark", "late");
    playClip(clip);
    // The step covers 0.1 and 0.2 together, so the second event must be dropped halfway through
    // the pass.
    world.step(0.25f);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"stopAll"}));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayer, CrossFadeMovesTheWeights) {
    player.addClip({"idle", 1.0f, true, {}});
    player.addClip({"aim", 1.0f, true, {}});
    player.play("idle");
    player.crossFade("aim", 0.5f);
    // Two frames are 0.25 s, half of the 0.5 s fade, and the outgoing clip still plays meanwhile.
    frames(2);
    EXPECT_FLOAT_EQ(player.state("idle")->weight, 0.5f);
    EXPECT_FLOAT_EQ(player.state("aim")->weight, 0.5f);
    EXPECT_TRUE(player.isPlaying("idle"));
    frames(2);
    EXPECT_FALSE(player.isPlaying("idle"));
    EXPECT_FLOAT_EQ(player.state("aim")->weight, 1.0f);
    // The incoming clip has run since the fade began: 4 × 0.125 = 0.5.
    EXPECT_FLOAT_EQ(player.state("aim")->time, 0.5f);
}

TEST_F(ClipPlayer, PausesWithTheGameUnlessUnscaled) {
    AnimationState& s = playClip({"idle", 4.0f, true, {}});
    world.time().timeScale = 0.0f;
    frames(2);
    EXPECT_FLOAT_EQ(s.time, 0.0f);
    player.unscaledTime = true;
    frames(2);
    // Only the two unscaled frames count; the paused ones are not made up.
    EXPECT_FLOAT_EQ(s.time, 0.25f);
}

TEST_F(AnimWorld, PlaysItsClipWhenTheObjectBecomesActive) {
    GameObject& arms = world.createObject("Arms");
    arms.setActive(false);
    Animation& player = *arms.addComponent<Animation>();
    player.addClip({"idle", 1.0f, true, {}});
    player.clip = "idle";
    EXPECT_FALSE(player.isPlaying());
    arms.setActive(true);
    EXPECT_TRUE(player.isPlaying("idle"));

    // The same calls made by name with boxed arguments; the result comes back through the last
    // parameter.
    EXPECT_TRUE(player.callOperation("play", {Value("idle")}));
    Value playing;
    EXPECT_TRUE(player.callOperation("isPlaying", {Value("idle")}, &playing));
    EXPECT_EQ(playing, Value(true));
}

TEST_F(ClipPlayer, TakesItsClipsFromTheReflectedList) {
    const FieldInfo& clips = *player.type().findField("clips");
    ASSERT_TRUE(clips.set(player, Value(ValueList{Value("fire:0.25"), Value("idle:2:loop")})));
    ASSERT_EQ(player.clipCount(), 2);
    EXPECT_FLOAT_EQ(player.getClip("fire")->length, 0.25f);
    EXPECT_FALSE(player.getClip("fire")->loop);
    EXPECT_TRUE(player.getClip("idle")->loop);
    // Reading the field gives back the same text, so a list survives being saved and loaded.
    EXPECT_EQ(clips.get(player), Value(ValueList{Value("fire:0.25"), Value("idle:2:loop")}));

    // A malformed entry refuses the whole list, so a scene with a typo fails to load instead of half-loading.
    for (const char* bad : {"reload", ":1", "reload:0", "reload:x", "reload:1:twice"}) {
        SCOPED_TRACE(bad);
        // The valid entry comes first, so a list applied entry by entry would leave "reload"
        // behind, which the next check would catch.
        EXPECT_FALSE(clips.set(player, Value(ValueList{Value("reload:1"), Value(bad)})));
        EXPECT_EQ(player.getClip("reload"), nullptr);
    }
}
