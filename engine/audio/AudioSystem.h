#pragma once
// Advances every enabled audio source once a frame and hands its voices to the backend, with the master volume
// and the listener's position applied. It runs at the very end of the frame (endFrame): by then the frame's
// game code has played, stopped and moved everything, and objects destroyed this frame are gone, so the
// backend hears the frame's final state just before it is drawn. A sound reaches the backend at the first update
// after it was played, at its start (or where the game set its time), and from then on advances by each
// frame's real (unscaled) time: played before a frame, it is 0 s in after that frame and (N - 1) frames in
// after N.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public WorldSystem {
public:
    /// Starts with the headless backend.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    /// The system of `world`; null (logged once) when it has none.
    static AudioSystem* of(World& world);
    /// The system of the current world, if any.
    static AudioSystem* current();

    /// Clamped to 0..1.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    /// Swaps the backend; voices on the old one are stopped and start afresh on the new one next frame.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// The backend when it is the headless one (tests and silent runs); null otherwise.
    HeadlessAudioBackend* headless();

    /// Distance attenuation of a fully spatial source at `distance` from the listener (see AudioSource).
    static float attenuation(const AudioSource& source, float distance);

    void add(AudioSource& source);
    void remove(AudioSource& source);
    void add(AudioListener& listener);
    void remove(AudioListener& listener);
    /// Stops the backend voices of a source that stopped its clip or one-shots outside the frame's update.
    void stopVoice(VoiceId& voice);

    void endFrame(World& world) override;

private:
    struct Hearing {
        bool present = false;
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        Quat rotation = math::identity();
    };
    Hearing listen(float deltaTime);
    void advance(AudioSource& source, float deltaTime, const Hearing& ears);
    void advanceOneShots(AudioSource& source, float deltaTime, float pitch, const Voice& shape);
    void mix(AudioSource& source, float deltaTime, const Hearing& ears, Voice& shape);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    float masterVolume_ = 1.0f;
    VoiceId lastVoice_ = 0;
    Vec3 lastListenerPosition_{0.0f};
    bool hasListenerPosition_ = false;
    bool warnedNoListener_ = false;
};

}  // namespace engine
