/*
 * Keeps clips and their playback states in two vectors that share one index, and moves the playing
 * states on by each frame's time. Starting, fading and stopping only set a state's time, weight
 * and fade values; advance then applies them, fires the events passed and halts what has ended.
 * Events may call back into the component, so changes to playback bump generation_, which tells a
 * running step that its view of the state is out of date.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

void Animation::addClip(AnimationClip newClip) {
    AnimationState fresh;
    fresh.name = newClip.name;
    fresh.loop = newClip.loop;
    // Read before newClip is moved from below. Playback uses this length, not the clip's raw one.
    fresh.length_ = newClip.safeLength();
    if (const int at = indexOf(newClip.name); at >= 0) {
        // Replaced in place, so the indices of the other clips still match their states.
        clips_[static_cast<size_t>(at)] = std::move(newClip);
        states_[static_cast<size_t>(at)] = std::move(fresh);
        ++generation_;
        return;
    }
    clips_.push_back(std::move(newClip));
    states_.push_back(std::move(fresh));
    ++generation_;  // the lists may have moved under an event pass that added this clip
}

int Animation::indexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer leads into the vector, so a later addClip may leave it dangling; the same goes for
// state().
const AnimationClip* Animation::getClip(std::string_view name) const {
    const int at = indexOf(name);
    return at < 0 ? nullptr : &clips_[static_cast<size_t>(at)];
}

AnimationState* Animation::state(std::string_view name) {
    const int at = indexOf(name);
    return at < 0 ? nullptr : &states_[static_cast<size_t>(at)];
}

const AnimationState* Animation::state(std::string_view name) const {
    const int at = indexOf(name);
    return at < 0 ? nullptr : &states_[static_cast<size_t>(at)];
}

// A clip with negative speed starts at its end: 2 s long, it begins at 2. The weight is left to
// the caller.
void Animation::start(AnimationState& s) {
    s.playing = true;
    s.time = s.speed < 0.0f ? s.length_ : 0.0f;
    s.fresh_ = true;
    ++generation_;
}

// fadeTarget_ may stay at 0 after a fade-out; play and crossFade both set it again.
void Animation::halt(AnimationState& s) {
    s.playing = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.fadeRate_ = 0.0f;
    s.fresh_ = false;
    ++generation_;
}

bool Animation::play(std::string_view name) {
    const int at = indexOf(name);
    if (at < 0) {
        Log::warning("{}: no animation clip \"{}\" to play", gameObject().path(), name);
        return false;
    }
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (static_cast<int>(i) == at) {
            if (!s.playing) {
                start(s);
            }
            // Full weight at once, which also cancels a fade under way.
            s.weight = 1.0f;
            s.fadeTarget_ = 1.0f;
            s.fadeRate_ = 0.0f;
        } else if (s.playing) {
            halt(s);
        }
    }
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    if (fadeLength <= 0.0f) {
        return play(name);
    }
    const int at = indexOf(name);
    if (at < 0) {
        Log::warning("{}: no animation clip \"{}\" to fade to", gameObject().path(), name);
        return false;
    }
    // Weight per second: a fade of 0.25 s gives 4, so a clip at weight 0.5 is gone after 0.125 s.
    const float rate = 1.0f / fadeLength;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (static_cast<int>(i) == at) {
            // A clip still fading out keeps its time and weight and turns back from there.
            if (!s.playing) {
                start(s);
                s.weight = 0.0f;
            }
            s.fadeTarget_ = 1.0f;
            s.fadeRate_ = rate;
        } else if (s.playing) {
            s.fadeTarget_ = 0.0f;
            s.fadeRate_ = rate;
        }
    }
    return true;
}

void Animation::stop() {
    for (AnimationState& s : states_) {
        if (s.playing) {
            halt(s);
        }
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name); s != nullptr && s->playing) {
        halt(*s);
    }
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->time = 0.0f;
        s->fresh_ = s->playing;
        // Without this, an event that rewinds its own clip would have the new time overwritten at
        // the end of advanceState.
        ++generation_;
    }
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : states_) {
        if (s.playing) {
            return true;
        }
    }
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s != nullptr && s->playing;
}

void Animation::advance(float deltaTime) {
    // Index loop: an event may call back into this component and add a clip.
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].playing) {
            advanceState(i, deltaTime);
        }
    }
}

void Animation::advanceState(size_t index, float deltaTime) {
    AnimationState& s = states_[index];
    if (s.fadeRate_ > 0.0f) {
        s.weight = math::moveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * deltaTime);
        if (s.weight == s.fadeTarget_) {
            s.fadeRate_ = 0.0f;
            // A clip that has faded out halts before its time moves.
            if (s.fadeTarget_ == 0.0f) {
                halt(s);
                return;
            }
        }
    }
    const double from = s.time;
    double to = from + static_cast<double>(deltaTime) * s.speed;
    const double length = s.length_;
    // Only clips that do not loop end: at 0.95 of 1 s, a step of 0.1 gives 1.05, which ends the
    // clip and is clamped to 1.
    const bool ends = !s.loop && (s.speed >= 0.0f ? to >= length : to <= 0.0);
    if (!s.loop) {
        to = std::clamp(to, 0.0, length);
    }
    const bool fresh = s.fresh_;
    // Cleared before the events run, so that one restarting the clip can set it again.
    s.fresh_ = false;
    // A clip fading out no longer calls its events: its footsteps belong to the clip that replaces it.
    if (s.fadeTarget_ > 0.0f) {
        const uint32_t before = generation_;
        fireAnimationEvents(clips_[index], from, to, fresh, gameObject(), generation_);
        // An added clip may have moved states_ and left `s` dangling, so nothing may touch it past
        // this point once the count has changed.
        if (generation_ != before) {
            return;  // an event restarted or stopped playback; its new state stands
        }
    }
    if (ends) {
        halt(states_[index]);
        return;
    }
    // floor wraps both ways: with length 2, 2.5 becomes 0.5 and -0.25 becomes 1.75.
    const double wrapped = s.loop ? to - std::floor(to / length) * length : to;
    s.time = static_cast<float>(wrapped);
}

void Animation::onEnable() {
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->add(*this);
    }
    // Looking the clip up first avoids the warning play would log for a missing one.
    if (playAutomatically && !clip.empty() && !isPlaying() && getClip(clip) != nullptr) {
        play(clip);
    }
}

// States keep their time and playing flag, so a clip goes on from there once enabled again.
void Animation::onDisable() {
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->remove(*this);
    }
}

}  // namespace engine
