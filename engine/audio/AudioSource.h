#pragma once
// A sound emitter on an object, and the ears of the scene.
//
// A source plays one clip at a time (play, pause, stop, time, loop) and any number of one-shots on top, which
// run on their own and leave the main clip's time and playing state alone (up to kMaxOneShots at once: a new one
// beyond that replaces the oldest). Playback runs in real time, as sound does: pausing the game (time scale 0)
// does not stop it. The position moves at `pitch` times real time; a clip that ends stops and rewinds, or wraps
// when it loops. Disabling the source or its object stops everything it plays; with `playOnAwake` it starts its
// clip again each time it is enabled, first when its object becomes active.
//
// Loudness heard = volume x master volume x distance attenuation, blended by spatialBlend (0: the same
// everywhere, as for the interface; 1: fully placed in the world). The attenuation is 1 within minDistance; past
// it, Logarithmic roll-off gives minDistance / distance (6 dB quieter at each doubling), held at its value at
// maxDistance beyond; Linear roll-off falls in a straight line to 0 at maxDistance.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct AudioClip;
class AudioSystem;

enum class AudioRolloff : uint8_t { Logarithmic, Linear };

class AudioSource final : public Component {
public:
    static constexpr int kMaxOneShots = 8;

    std::string clip;  // a name in the clip library
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;

    /// Starts `clip` from the beginning (again, if it was playing). Nothing plays when the name is unknown.
    void play();
    void stop();
    void pause();
    void unPause();
    /// Plays a clip once over whatever plays, at volume x volumeScale.
    void playOneShot(std::string_view clipName, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    /// Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }
    /// Moves the main clip's position, kept within the clip.
    void setTime(float seconds);
    /// The length of the clip playing (or named by `clip`); 0 when none.
    float clipLength() const;
    int oneShotCount() const { return oneShotCount_; }
    /// The loudness this source was last heard at (before a one-shot's own scale).
    float effectiveVolume() const { return effectiveVolume_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        const AudioClip* clip = nullptr;
        double time = 0.0;
        float volumeScale = 1.0f;
        VoiceId voice = 0;
    };

    void removeOneShot(int index);

    const AudioClip* current_ = nullptr;
    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool seeked_ = false;
    uint32_t playSerial_ = 0;   // bumped by every play(), so the voice restarts
    uint32_t voiceSerial_ = 0;  // the play() the voice was started for
    VoiceId voice_ = 0;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    int oneShotCount_ = 0;
    float effectiveVolume_ = 0.0f;
    Vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
};

/// The ears: spatial sources are heard from the first enabled listener. A scene without one hears every source
/// as if it were beside it (and says so once).
class AudioListener final : public Component {
public:
    /// The master volume of the current world's audio, 0..1.
    static float volume();
    static void setVolume(float volume);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
