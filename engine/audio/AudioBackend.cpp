/*
 * Keeps a copy of each started voice until it is stopped, and answers questions about a clip by
 * scanning those copies for unpaused voices with its name.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The name is read through the voice's clip pointer at each query, so the clip must outlive the
// voice.
bool plays(const Voice& v, std::string_view clip) { return !v.paused && v.clip != nullptr && v.clip->name == clip; }

}  // namespace

void HeadlessAudioBackend::start(const Voice& voice) {
    voices_.push_back(voice);
    ++started_;
}

void HeadlessAudioBackend::update(const Voice& voice) {
    for (Voice& v : voices_) {
        // An id that is not in the list is ignored, so updating a stopped voice does not bring it
        // back.
        if (v.id == voice.id) {
            v = voice;
            return;
        }
    }
}

void HeadlessAudioBackend::stop(VoiceId id) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

const Voice* HeadlessAudioBackend::voice(VoiceId id) const {
    for (const Voice& v : voices_) {
        if (v.id == id) {
            // Points into the list, so a later start or stop can invalidate it.
            return &v;
        }
    }
    return nullptr;
}

bool HeadlessAudioBackend::isPlaying(std::string_view clip) const { return playingCount(clip) > 0; }

int HeadlessAudioBackend::playingCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return plays(v, clip); }));
}

float HeadlessAudioBackend::volumeOf(std::string_view clip) const {
    float loudest = 0.0f;
    for (const Voice& v : voices_) {
        if (plays(v, clip)) {
            loudest = std::max(loudest, v.volume);
        }
    }
    return loudest;
}

}  // namespace engine
