#pragma once
// The audio system's backend on SDL_mixer. Every clip of the sound library is synthesised once at start-up
// (AudioClip::render at the device's rate) into a 16-bit stereo chunk. A voice plays on a mixer channel with its
// volume and pan, and its pitch is honoured by resampling the clip once when the voice starts (a pitch change
// during the voice is heard from its next start). Where there is no sound device the backend opens SDL's dummy
// driver, so everything runs silent but unchanged; it says so once in the log.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudio final : public AudioBackend {
public:
    /// Opens the sound device (or the dummy one). Null, with the reason in `error`, when neither opens.
    static std::unique_ptr<MixerAudio> open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void start(const Voice& voice) override;
    void update(const Voice& voice) override;
    void stop(VoiceId id) override;

    int sampleRate() const { return rate_; }
    /// True when the dummy driver took the place of a real device.
    bool silent() const { return silent_; }
    /// Voices on a channel now.
    int playingCount() const;

    /// The samples a voice plays: `clip` (mono, at `rate`) from `offsetSeconds` on, resampled for `pitch` by
    /// linear interpolation (pitch 2 plays twice as fast and an octave up), as interleaved 16-bit stereo.
    static std::vector<int16_t> voiceSamples(const std::vector<float>& clip, int rate, float offsetSeconds,
                                             float pitch);

private:
    MixerAudio(int rate, bool silent);
    struct Playing {
        VoiceId id = 0;
        int channel = -1;
        std::vector<int16_t> samples;  // owned by the chunk below for its lifetime
        Mix_Chunk* chunk = nullptr;
    };
    const std::vector<float>& clipSamples(const AudioClip& clip);
    void play(Playing& p, const Voice& voice);
    void apply(const Playing& p, const Voice& voice) const;
    void release(Playing& p);
    Playing* find(VoiceId id);

    int rate_;
    bool silent_;
    std::map<const AudioClip*, std::vector<float>> clips_;
    std::vector<std::unique_ptr<Playing>> playing_;
    std::vector<VoiceId> channelOwner_;  // which voice last started on each channel
};

}  // namespace engine
