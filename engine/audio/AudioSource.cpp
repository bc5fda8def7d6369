/*
 * Keeps what a source is playing as plain state: a current clip with its time and flags, and a
 * packed array of one-shots. Play, pause and seek only change that state; AudioSystem reads it at
 * the end of the frame and starts or updates the backend voices. Enabling and disabling enter and
 * withdraw sources and listeners in their world's system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        return;  // a source that is off has nobody to advance it
    }
    current_ = AudioClips::get(clip);
    time_ = 0.0;
    paused_ = false;
    playing_ = current_ != nullptr;
    seeked_ = false;
    // A new serial marks the running voice as belonging to an earlier play(), so the next update
    // restarts it even when the clip is the same.
    ++playSerial_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::pause() { paused_ = playing_; }
void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    const AudioClip* c = AudioClips::get(clipName);
    if (c == nullptr || !isActiveAndEnabled()) {
        return;
    }
    if (oneShotCount_ == kMaxOneShots) {
        removeOneShot(0);  // the oldest has had its moment
    }
    oneShots_[static_cast<size_t>(oneShotCount_++)] = OneShot{c, 0.0, volumeScale, 0};
}

void AudioSource::removeOneShot(int index) {
    if (VoiceId& voice = oneShots_[static_cast<size_t>(index)].voice; voice != 0) {
        if (AudioSystem* system = AudioSystem::of(world())) {
            system->stopVoice(voice);
        }
    }
    // Closes the gap so the array stays packed and oldest first, which is why index 0 is the one
    // to drop when full. With three shots, removing index 1 moves index 2 down and leaves a count
    // of two.
    std::move(oneShots_.begin() + index + 1, oneShots_.begin() + oneShotCount_, oneShots_.begin() + index);
    --oneShotCount_;
}

void AudioSource::setTime(float seconds) {
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clipLength()));
    seeked_ = true;
}

float AudioSource::clipLength() const {
    const AudioClip* c = current_ != nullptr ? current_ : AudioClips::get(clip);
    return c != nullptr ? c->length : 0.0f;
}

void AudioSource::onEnable() {
    // Forgets the old position, so a move made while disabled is not read as speed by the Doppler
    // shift.
    hasLastPosition_ = false;
    if (AudioSystem* system = AudioSystem::of(world())) {
        system->add(*this);
    }
    if (playOnAwake && !clip.empty()) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
    while (oneShotCount_ > 0) {
        removeOneShot(oneShotCount_ - 1);
    }
    if (AudioSystem* system = AudioSystem::of(world())) {
        system->remove(*this);
    }
}

float AudioListener::volume() {
    const AudioSystem* system = AudioSystem::current();
    return system != nullptr ? system->masterVolume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
    if (AudioSystem* system = AudioSystem::current()) {
        system->setMasterVolume(volume);
    }
}

void AudioListener::onEnable() {
    if (AudioSystem* system = AudioSystem::of(world())) {
        system->add(*this);
    }
}

void AudioListener::onDisable() {
    if (AudioSystem* system = AudioSystem::of(world())) {
        system->remove(*this);
    }
}

}  // namespace engine
