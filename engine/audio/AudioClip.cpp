#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double wave(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Square: return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Saw: {  // rises through 0 at the start of each cycle
            const double p = phase + 0.5;
            return 2.0 * (p - std::floor(p)) - 1.0;
        }
        case Waveform::Triangle: {  // 0, up to 1 at a quarter, down to -1 at three quarters
            const double p = phase + 0.75;
            return 4.0 * std::fabs(p - std::floor(p) - 0.5) - 1.0;
        }
    }
    return 0.0;
}

// A small generator of our own, so that noise is the same on every machine and library.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    double white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }
    // White noise through a one-pole low-pass: weighted toward the low end, like a rumble or a footfall.
    double pink() {
        low_ += 0.12 * (white() - low_);
        return std::clamp(low_ * 3.0, -1.0, 1.0);
    }

private:
    uint32_t state_;
    double low_ = 0.0;
};

}  // namespace

int AudioClip::sampleCount(int sampleRate) const {
    return std::max(0, static_cast<int>(std::lround(static_cast<double>(length) * sampleRate)));
}

float AudioClip::envelopeAt(float t) const {
    const Envelope& e = recipe.envelope;
    float level = e.sustain;
    if (e.attack > 0.0f && t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0.0f && t < e.attack + e.decay) {
        level = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
    }
    // The release fades whatever the level is toward the end, so a short clip with a long release still ends
    // silent rather than with a click.
    if (e.release > 0.0f && t > length - e.release) {
        level *= std::max(0.0f, (length - t) / e.release);
    }
    return std::max(0.0f, level);
}

std::vector<float> AudioClip::render(int sampleRate) const {
    const int count = sampleCount(sampleRate);
    std::vector<float> samples(static_cast<size_t>(count));
    if (sampleRate <= 0) {
        return samples;
    }
    const SynthRecipe& r = recipe;
    const double rate = sampleRate;
    const bool sweeps = r.endFrequency > 0.0f && r.frequency > 0.0f && length > 0.0f;
    const double sweepRatio = sweeps ? static_cast<double>(r.endFrequency) / r.frequency : 1.0;
    NoiseSource noise(r.seed);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / rate;
        double mix = r.toneLevel * wave(r.waveform, phase);
        if (r.noise == NoiseKind::White) {
            mix += r.noiseLevel * noise.white();
        } else if (r.noise == NoiseKind::Pink) {
            mix += r.noiseLevel * noise.pink();
        }
        double level = envelopeAt(static_cast<float>(t));
        if (r.tremoloDepth > 0.0f && r.tremoloRate > 0.0f) {
            level *= 1.0 - r.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * r.tremoloRate * t));
        }
        samples[static_cast<size_t>(i)] = static_cast<float>(std::clamp(r.gain * level * mix, -1.0, 1.0));
        const double frequency = sweeps ? r.frequency * std::pow(sweepRatio, t / length) : r.frequency;
        phase += frequency / rate;
        phase -= std::floor(phase);
    }
    return samples;
}

}  // namespace engine
