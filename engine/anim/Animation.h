#pragma once
// The clip player: a component that holds named clips and plays one at a time (or fades between two), keeping
// each clip's time, speed and weight for the frontend to pose the model with. The player's arms and the guns use
// it for their reload and fire clips.
//
// Time runs in scaled seconds (a paused game pauses its animation) unless `unscaledTime` is set. A looping clip
// wraps its time into [0, length); a clip that does not loop stops at its end and rewinds to 0, as stop() does.
//
// Scene files give the clips through the reflected field "clips": ["fire:0.3", "idle:2:loop"] (name, seconds,
// and "loop" for a looping clip).

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

/// The playback of one clip of an Animation.
struct AnimationState {
    std::string name;
    float time = 0.0f;   // seconds into the clip
    float speed = 1.0f;  // rate of time; negative plays backwards (without events)
    float weight = 0.0f; // 0..1, for blending poses
    bool loop = false;   // starts as the clip's flag
    bool playing = false;

    float length() const { return length_; }
    float normalizedTime() const { return time / length_; }
    void setNormalizedTime(float t) { time = t * length_; }

private:
    friend class Animation;
    float length_ = 1.0f;
    float fadeTarget_ = 1.0f;
    float fadeRate_ = 0.0f;  // weight per second toward fadeTarget_; 0: no fade
    bool fresh_ = false;     // no step since it started: an event at its start time is still due
};

class Animation final : public Component {
public:
    /// The clip played when the component is enabled with `playAutomatically`, and by play() without a name.
    std::string clip;
    bool playAutomatically = true;
    bool unscaledTime = false;

    /// Adds a clip, or replaces the one of the same name (its state is rewound and stopped).
    void addClip(AnimationClip clip);
    const AnimationClip* getClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    /// Plays the clip alone, stopping the others. A clip already playing goes on from where it is; a stopped
    /// one starts from 0. False (and a log line) when there is no clip by that name.
    bool play(std::string_view name);
    bool play() { return play(clip); }
    /// Fades the clip in over `fadeLength` seconds while the others fade out and stop.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    void rewind(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// The playback of a clip by name; null when there is none.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    const std::vector<AnimationState>& states() const { return states_; }

    /// Moves every playing clip on by `deltaTime` seconds of game time, calling the events it passes.
    /// The animation system calls it once a frame.
    void advance(float deltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    int indexOf(std::string_view name) const;
    void start(AnimationState& s);
    void halt(AnimationState& s);
    void advanceState(size_t index, float deltaTime);

    std::vector<AnimationClip> clips_;
    std::vector<AnimationState> states_;  // one per clip, same order
    uint32_t generation_ = 0;             // bumped on every start and stop, so event passes notice
};

}  // namespace engine
