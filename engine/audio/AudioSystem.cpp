/*
 * Turns the state of the sources into backend voices. Each frame, endFrame reads the listener
 * once, then for every source moves its time on, works out the volume, pan and pitch that its clip
 * and one-shots share, and starts, updates or stops the voices. A voice id of 0 means the backend
 * holds no voice for that sound, so it gets started at the next update. Sources and listeners are
 * kept as bare pointers, so each has to be removed before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kSpeedOfSound = 343.0f;  // m/s, for the Doppler shift
constexpr float kMinDopplerFactor = 0.25f;
constexpr float kMaxDopplerFactor = 4.0f;

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<HeadlessAudioBackend>()) {}

// A null backend is replaced by the headless one, here and in setBackend, so backend_ can be
// dereferenced without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::of(World& world) {
    AudioSystem* system = world.system<AudioSystem>();
    static bool warned = false;
    if (system == nullptr && !warned) {
        warned = true;
        Log::warning("this world has no audio system: sources stay silent");
    }
    return system;
}

AudioSystem* AudioSystem::current() {
    World* w = World::current();
    return w != nullptr ? w->system<AudioSystem>() : nullptr;
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
}

HeadlessAudioBackend* AudioSystem::headless() { return dynamic_cast<HeadlessAudioBackend*>(backend_.get()); }

// The id is zeroed through the reference, so a second call does nothing and a sound still playing
// gets a new voice at the next update.
void AudioSystem::stopVoice(VoiceId& voice) {
    if (voice != 0) {
        backend_->stop(voice);
        voice = 0;
    }
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old voices must end while the old backend is still held. Their times are left alone, so
    // the new backend picks each sound up where it was.
    for (AudioSource* s : sources_) {
        stopVoice(s->voice_);
        for (int i = 0; i < s->oneShotCount_; ++i) {
            stopVoice(s->oneShots_[static_cast<size_t>(i)].voice);
        }
    }
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

void AudioSystem::add(AudioSource& source) {
    // A source listed twice would be advanced twice a frame and run at double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioSystem::remove(AudioSource& source) {
    stopVoice(source.voice_);
    for (int i = 0; i < source.oneShotCount_; ++i) {
        stopVoice(source.oneShots_[static_cast<size_t>(i)].voice);
    }
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::add(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void AudioSystem::remove(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
    // Another listener may now be first; keeping the old position would turn the gap between the
    // two into a burst of speed.
    hasListenerPosition_ = false;
}

float AudioSystem::attenuation(const AudioSource& source, float distance) {
    // The floor keeps the ratio from collapsing when minDistance is 0, and farthest is never below
    // nearest. With 1 and 500, logarithmic roll-off gives 0.25 at 4 and 0.002 from 500 on. Linear
    // from 1 to 11 gives 0.5 at 6; when both limits are equal, it returns 0 before the division.
    const float nearest = std::max(1e-4f, source.minDistance);
    const float farthest = std::max(nearest, source.maxDistance);
    if (distance <= nearest) {
        return 1.0f;
    }
    if (source.rolloff == AudioRolloff::Logarithmic) {
        return nearest / std::min(distance, farthest);
    }
    return distance >= farthest ? 0.0f : (farthest - distance) / (farthest - nearest);
}

AudioSystem::Hearing AudioSystem::listen(float deltaTime) {
    Hearing ears;
    if (listeners_.empty()) {
        hasListenerPosition_ = false;
        return ears;
    }
    const Transform& t = listeners_.front()->transform();
    ears.present = true;
    ears.position = t.position();
    ears.rotation = t.rotation();
    // Speed needs a previous position and a positive time step; without either, it stays zero for
    // this frame.
    if (hasListenerPosition_ && deltaTime > 0.0f) {
        ears.velocity = (ears.position - lastListenerPosition_) / deltaTime;
    }
    lastListenerPosition_ = ears.position;
    hasListenerPosition_ = true;
    return ears;
}

// Fills in only volume, pan and pitch; the callers add the clip, position and id. It runs for
// silent sources too, which keeps lastPosition_ fresh for the moment they play.
void AudioSystem::mix(AudioSource& source, float deltaTime, const Hearing& ears, Voice& shape) {
    const Vec3 position = source.transform().position();
    const Vec3 velocity = source.hasLastPosition_ && deltaTime > 0.0f
                              ? (position - source.lastPosition_) / deltaTime
                              : Vec3(0.0f);
    source.lastPosition_ = position;
    source.hasLastPosition_ = true;

    const float blend = math::clamp01(source.spatialBlend);
    float gain = 1.0f;
    float doppler = 1.0f;
    if (ears.present && blend > 0.0f) {
        const Vec3 offset = position - ears.position;
        const float distance = math::length(offset);
        gain = math::lerp(1.0f, attenuation(source, distance), blend);
        // Turns the offset into the listener's own axes, so pan is the sideways part of the
        // direction, from -1 to 1, scaled by the blend.
        const Vec3 local = glm::inverse(ears.rotation) * offset;
        shape.pan = math::normalized(local).x * blend;
        if (distance > 0.0f && source.dopplerLevel > 0.0f) {
            // Speeds along the line between them: the source closing in raises the pitch, and so does the
            // listener closing in.
            const Vec3 toListener = -offset / distance;
            // The cap keeps the divisor below at 34.3 or more. A source closing at 34.3 m/s on a
            // still listener gives 343 / 308.7, about 1.11; at the cap the factor is 10, which the
            // clamp brings down to 4.
            const float sourceClosing = std::min(math::dot(velocity, toListener), kSpeedOfSound * 0.9f);
            const float listenerClosing = -math::dot(ears.velocity, toListener);
            const float factor = (kSpeedOfSound + listenerClosing) / (kSpeedOfSound - sourceClosing);
            doppler = math::clamp(1.0f + source.dopplerLevel * blend * (factor - 1.0f), kMinDopplerFactor,
                                  kMaxDopplerFactor);
        }
    }
    shape.volume = source.mute ? 0.0f : math::clamp01(source.volume) * masterVolume_ * gain;
    shape.pitch = source.pitch * doppler;
    source.effectiveVolume_ = shape.volume;
}

void AudioSystem::advance(AudioSource& source, float deltaTime, const Hearing& ears) {
    // A sound the backend has not heard of yet starts where it is: it is heard from this update on, so the
    // frame it was played in does not count, and a sound shorter than a frame still reaches the backend.
    const bool fresh = source.playing_ && (source.voice_ == 0 || source.voiceSerial_ != source.playSerial_);
    if (source.playing_ && !source.paused_ && !fresh && source.current_ != nullptr) {
        source.time_ += static_cast<double>(deltaTime) * source.pitch;
        const double length = source.current_->length;
        if (source.time_ >= length || source.time_ < 0.0) {
            if (source.loop && length > 0.0) {
                // Wraps in both directions: in a 2 s clip, 2.3 becomes 0.3, and -0.5, reached with
                // a negative pitch, becomes 1.5.
                source.time_ -= std::floor(source.time_ / length) * length;
            } else {
                // This clears playing_, so the branch below ends the voice in this same update.
                source.stop();
            }
        }
    }
    Voice shape;
    mix(source, deltaTime, ears, shape);

    if (!source.playing_) {
        stopVoice(source.voice_);
    } else {
        if (source.voiceSerial_ != source.playSerial_) {
            stopVoice(source.voice_);  // played again: the old voice ends, a new one starts at the top
        }
        Voice v = shape;
        v.clip = source.current_;
        v.position = static_cast<float>(source.time_);
        v.loop = source.loop;
        v.paused = source.paused_;
        v.seeked = source.seeked_;
        source.seeked_ = false;
        if (source.voice_ == 0) {
            // Counting up before use keeps 0 free as the mark for no voice; one-shots draw from
            // the same counter.
            v.id = source.voice_ = ++lastVoice_;
            source.voiceSerial_ = source.playSerial_;
            backend_->start(v);
        } else {
            v.id = source.voice_;
            backend_->update(v);
        }
    }
    advanceOneShots(source, deltaTime, source.pitch, shape);
}

// The pitch passed in is the source's own, without Doppler, so a one-shot's time runs like the
// main clip's while its voice still carries the shifted pitch.
void AudioSystem::advanceOneShots(AudioSource& source, float deltaTime, float pitch, const Voice& shape) {
    int i = 0;
    while (i < source.oneShotCount_) {
        AudioSource::OneShot& shot = source.oneShots_[static_cast<size_t>(i)];
        if (shot.voice != 0) {
            shot.time += static_cast<double>(deltaTime) * pitch;
            if (shot.time >= shot.clip->length || shot.time < 0.0) {
                // The next shot slides into slot i, so i must not move on, and the reference above
                // no longer names the removed shot.
                source.removeOneShot(i);
                continue;
            }
        }
        Voice v = shape;
        v.clip = shot.clip;
        v.position = static_cast<float>(shot.time);
        v.volume = shape.volume * shot.volumeScale;
        v.oneShot = true;
        if (shot.voice == 0) {
            v.id = shot.voice = ++lastVoice_;
            backend_->start(v);
        } else {
            v.id = shot.voice;
            backend_->update(v);
        }
        ++i;
    }
}

void AudioSystem::endFrame(World& world) {
    const float deltaTime = world.time().unscaledDeltaTime;
    // Read once for all sources: a second call in the frame would measure from the position just
    // stored and find no listener speed.
    const Hearing ears = listen(deltaTime);
    // The game code ran before this: nothing below calls it, so the list holds still.
    for (AudioSource* source : sources_) {
        if (!ears.present && source->spatialBlend > 0.0f && !warnedNoListener_) {
            warnedNoListener_ = true;
            Log::warning("no audio listener in the scene: spatial sounds play at full volume");
        }
        advance(*source, deltaTime, ears);
    }
}

}  // namespace engine
