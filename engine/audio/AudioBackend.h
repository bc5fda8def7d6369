#pragma once
// What the audio system asks of whoever makes the sound: start, update and stop voices. The frontend's backend
// mixes them into the sound device; the headless one only keeps a list of them, so that tests, bots and silent
// runs can ask what is playing and how loud.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip;

using VoiceId = uint32_t;  // 0 is no voice

/// One sound being played: a source's clip or one of its one-shots, as the system last computed it.
struct Voice {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    float position = 0.0f;  // seconds into the clip
    float volume = 0.0f;    // effective: source volume x one-shot scale x master x distance attenuation
    float pitch = 1.0f;     // playback rate, Doppler shift included
    float pan = 0.0f;       // -1 left .. 1 right of the listener
    bool loop = false;
    bool paused = false;
    bool oneShot = false;
    bool seeked = false;    // the game moved the position since the last update: jump, do not resample
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(const Voice& voice) = 0;
    /// Once a frame for every live voice, after the system has advanced it.
    virtual void update(const Voice& voice) = 0;
    virtual void stop(VoiceId id) = 0;
};

/// Plays nothing; keeps the voices for whoever asks.
class HeadlessAudioBackend final : public AudioBackend {
public:
    void start(const Voice& voice) override;
    void update(const Voice& voice) override;
    void stop(VoiceId id) override;

    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* voice(VoiceId id) const;
    /// Whether an unpaused voice plays the clip of this name.
    bool isPlaying(std::string_view clip) const;
    /// How many unpaused voices play it.
    int playingCount(std::string_view clip) const;
    /// The loudest effective volume among unpaused voices of the clip; 0 when none plays.
    float volumeOf(std::string_view clip) const;
    /// Voices started since the backend was made, to tell a restart from a sound that went on.
    int startedCount() const { return started_; }

private:
    std::vector<Voice> voices_;
    int started_ = 0;
};

}  // namespace engine
