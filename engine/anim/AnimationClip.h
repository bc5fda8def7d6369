#pragma once
// A clip as the engine knows it: a name, a length, whether it loops, and named events at clip times. The poses
// themselves are procedural (CharacterPose) or drawn by the frontend from the clip's name; the engine only keeps
// time and calls the events.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class GameObject;

/// An operation called by name on the components of the playing object when playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string function;
    Value argument;     // handed to the operation when not none
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // in time order

    /// Adds an event, keeping the list in time order (events at the same time keep the order they were added).
    AnimationClip& addEvent(float time, std::string function, Value argument = {});
    /// The length used for arithmetic: never zero, so a degenerate clip cannot divide by zero or spin.
    float safeLength() const;
};

/// Calls the events of `clip` that playback passes going from `from` to `to` seconds. Times run on past the
/// clip's length for a looping clip (1.5 lengths is half-way into the second loop), so a step across the loop
/// seam calls the events on both sides of it, each once. The interval is (from, to], or [from, to] when
/// `includeStart` (the first step after a clip starts, so that an event at 0 is not skipped). A non-looping
/// clip calls each event at most once, in its first pass. Playback going backwards calls nothing.
///
/// The events call into game code, which may restart or stop the very playback being advanced; `generation`
/// points at a counter the player bumps on every such change, and the pass stops as soon as it moves.
/// Returns the number of events called.
int fireAnimationEvents(const AnimationClip& clip, double from, double to, bool includeStart, GameObject& target,
                        const uint32_t& generation);

}  // namespace engine
