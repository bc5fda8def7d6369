/*
 * Plays the engine's voices through SDL_mixer. Each clip is rendered once at the device's rate and
 * kept; starting or seeking a voice resamples it into a stereo buffer of its own, wraps that in a
 * chunk and puts it on a free channel. SDL_mixer may give a finished channel to another voice
 * while the first still remembers its number, so channelOwner_ holds the id of the voice that took
 * each channel last, and apply(), release() and playingCount() go by it.
 */
#include "frontend/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kRequestedRate = 44100;

// On failure the audio subsystem is shut again, so that a second attempt starts afresh and can
// pick another driver; on success the one reference is left for the destructor to give back.
bool openDevice(int& rate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts to whatever the device wants; we always hand it 16-bit stereo at the rate it reports.
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return true;
}

/// Whether this machine could have a sound device: a sound card, or a sound server's socket. Without either,
/// asking ALSA only fills the log with its complaints before it fails.
bool soundPossible(std::string& reason) {
    namespace fs = std::filesystem;
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code ignored;
    if (fs::exists("/dev/snd", ignored) || std::getenv("PULSE_SERVER") != nullptr) {
        return true;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(runtime) / "pulse" / "native", ignored) ||
            fs::exists(fs::path(runtime) / "pipewire-0", ignored)) {
            return true;
        }
    }
    reason = "no sound card and no sound server";
    return false;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error) {
    int rate = kRequestedRate;
    std::string reason;
    bool silent = false;
    if (!soundPossible(reason) || !openDevice(rate, reason)) {
        // SDL reads the driver hint when the subsystem starts, so it is set before the second
        // attempt.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string dummyReason;
        if (!openDevice(rate, dummyReason)) {
            error = "no sound device (" + reason + "), and SDL's dummy driver would not open (" + dummyReason + ")";
            return nullptr;
        }
        silent = true;
        Log::info("audio: no sound device ({}); playing silently through SDL's dummy driver", reason);
    }
    // Channel numbers index channelOwner_, so both must have kChannels entries.
    Mix_AllocateChannels(kChannels);
    auto audio = std::unique_ptr<MixerAudio>(new MixerAudio(rate, silent));
    // Synthesise the whole library now, so that no sound stalls a frame the first time it plays.
    for (const std::string& name : AudioClips::names()) {
        if (const AudioClip* clip = AudioClips::get(name)) {
            audio->clipSamples(*clip);
        }
    }
    return audio;
}

MixerAudio::MixerAudio(int rate, bool silent) : rate_(rate), silent_(silent), channelOwner_(kChannels, 0) {}

MixerAudio::~MixerAudio() {
    // The mixer reads the samples from its own thread, so it is stopped before chunks and buffers
    // go, and the device closes before the subsystem.
    Mix_HaltChannel(-1);
    for (auto& p : playing_) {
        if (p->chunk != nullptr) {
            Mix_FreeChunk(p->chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> MixerAudio::voiceSamples(const std::vector<float>& clip, int rate, float offsetSeconds,
                                              float pitch) {
    // The floor keeps the loop moving when pitch is zero or negative. A step of 2 over four
    // samples reads positions 0 and 2, an octave up in half the time; 0.5 reads eight positions, 0
    // to 3.5.
    const double step = std::max(0.01, static_cast<double>(pitch));
    const double first = std::max(0.0, static_cast<double>(offsetSeconds) * rate);
    const double length = static_cast<double>(clip.size());
    std::vector<int16_t> out;
    if (first >= length) {
        return out;
    }
    out.reserve(static_cast<size_t>((length - first) / step + 1.0) * 2);
    for (double at = first; at < length; at += step) {
        const auto i = static_cast<size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(i));
        const float next = i + 1 < clip.size() ? clip[i + 1] : clip[i];
        // Between 0.2 and 0.6 at a fraction of 0.25 this gives 0.3, stored as 9830; the clamp
        // keeps louder input inside 16 bits.
        const float v = std::clamp(clip[i] + (next - clip[i]) * frac, -1.0f, 1.0f);
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        out.push_back(s);
        out.push_back(s);
    }
    return out;
}

const std::vector<float>& MixerAudio::clipSamples(const AudioClip& clip) {
    // The clip's address is the key, so a clip must stay in place while this object lives.
    auto it = clips_.find(&clip);
    if (it == clips_.end()) {
        it = clips_.emplace(&clip, clip.render(rate_)).first;
    }
    return it->second;
}

MixerAudio::Playing* MixerAudio::find(VoiceId id) {
    for (auto& p : playing_) {
        if (p->id == id) {
            return p.get();
        }
    }
    return nullptr;
}

void MixerAudio::play(Playing& p, const Voice& voice) {
    // A seek comes here with a chunk still pointing into p.samples, so that goes before the buffer
    // is replaced.
    release(p);
    p.samples = voiceSamples(clipSamples(*voice.clip), rate_, voice.position, voice.pitch);
    if (p.samples.empty()) {
        return;
    }
    // SDL_mixer does not copy the samples, so p.samples must stay unchanged as long as the chunk
    // exists.
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                static_cast<Uint32>(p.samples.size() * sizeof(int16_t)));
    if (p.chunk == nullptr) {
        return;
    }
    p.channel = Mix_PlayChannel(-1, p.chunk, voice.loop ? -1 : 0);
    if (p.channel < 0) {
        return;  // every channel busy: this voice stays quiet
    }
    channelOwner_[static_cast<size_t>(p.channel)] = p.id;
    apply(p, voice);
}

void MixerAudio::apply(const Playing& p, const Voice& voice) const {
    if (p.channel < 0 || channelOwner_[static_cast<size_t>(p.channel)] != p.id) {
        return;
    }
    Mix_Volume(p.channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float pan = std::clamp(voice.pan, -1.0f, 1.0f);
    // The side panned towards stays full and the other fades: pan 0.5 gives 128 left and 255
    // right.
    Mix_SetPanning(p.channel, static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan))),
                   static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan))));
    if (voice.paused) {
        Mix_Pause(p.channel);
    } else {
        Mix_Resume(p.channel);
    }
}

void MixerAudio::release(Playing& p) {
    if (p.channel >= 0 && channelOwner_[static_cast<size_t>(p.channel)] == p.id) {
        Mix_HaltChannel(p.channel);
        channelOwner_[static_cast<size_t>(p.channel)] = 0;
    }
    p.channel = -1;
    if (p.chunk != nullptr) {
        Mix_FreeChunk(p.chunk);
        p.chunk = nullptr;
    }
    p.samples.clear();
}

void MixerAudio::start(const Voice& voice) {
    if (voice.clip == nullptr) {
        return;
    }
    auto p = std::make_unique<Playing>();
    p->id = voice.id;
    play(*p, voice);
    // Kept even when no channel was free, so a later seek can try again and stop() finds it.
    playing_.push_back(std::move(p));
}

void MixerAudio::update(const Voice& voice) {
    Playing* p = find(voice.id);
    if (p == nullptr) {
        return;
    }
    if (voice.seeked && voice.clip != nullptr) {
        play(*p, voice);  // the game moved the play position: start again from there
        return;
    }
    apply(*p, voice);
}

void MixerAudio::stop(VoiceId id) {
    const auto it = std::find_if(playing_.begin(), playing_.end(), [id](const auto& p) { return p->id == id; });
    if (it == playing_.end()) {
        return;
    }
    release(**it);
    playing_.erase(it);
}

int MixerAudio::playingCount() const {
    int n = 0;
    for (const auto& p : playing_) {
        // Mix_Playing also counts paused channels, so a paused voice is included.
        if (p->channel >= 0 && channelOwner_[static_cast<size_t>(p->channel)] == p->id && Mix_Playing(p->channel)) {
            ++n;
        }
    }
    return n;
}

}  // namespace engine
