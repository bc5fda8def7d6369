#pragma once
// A sound as the game keeps it: a name, a length and a recipe to synthesise it from, so that the game ships no
// sound files. A recipe mixes one tone (sine, square, saw or triangle, its pitch swept exponentially from
// `frequency` to `endFrequency`) with one noise (white, or a softer low-weighted "pink" one), shapes the mix
// with an attack-decay-sustain-release envelope and an optional tremolo, and scales it by `gain`. Rendering is
// deterministic: the same clip renders the same samples at the same rate, its noise seeded from `seed`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform : uint8_t { Sine, Square, Saw, Triangle };
enum class NoiseKind : uint8_t { None, White, Pink };

struct Envelope {
    float attack = 0.0f;   // seconds rising from 0 to full
    float decay = 0.0f;    // seconds falling from full to the sustain level
    float sustain = 1.0f;  // level held after the decay
    float release = 0.0f;  // seconds fading to 0 at the end of the clip
};

struct SynthRecipe {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz at the end; 0 keeps the start frequency
    float toneLevel = 1.0f;
    NoiseKind noise = NoiseKind::None;
    float noiseLevel = 0.0f;
    Envelope envelope;
    float tremoloRate = 0.0f;   // Hz of the amplitude wobble (a rotor's chop, a shell's bounces)
    float tremoloDepth = 0.0f;  // 0..1: how far the wobble dips
    float gain = 1.0f;
    uint32_t seed = 1;
};

struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds
    SynthRecipe recipe;

    /// The number of samples at `sampleRate`: the length rounded to the nearest sample.
    int sampleCount(int sampleRate) const;
    /// The clip's mono samples in [-1, 1] at `sampleRate` Hz.
    std::vector<float> render(int sampleRate) const;
    /// The envelope's level at `t` seconds (tremolo aside), for tests and the frontend's meters.
    float envelopeAt(float t) const;
};

/// The game's sound library: the built-in recipes and any the game adds. Clips stay where they are once made, so
/// a pointer to one is good for the whole run.
class AudioClips {
public:
    /// A clip by name; null (logged once per name) when there is none.
    static const AudioClip* get(std::string_view name);
    /// Adds a clip, or replaces the recipe of the one with its name.
    static const AudioClip& add(AudioClip clip);
    /// The names of every clip, built-in ones first.
    static std::vector<std::string> names();
};

}  // namespace engine
