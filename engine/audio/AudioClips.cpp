#include <algorithm>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioClip clip(std::string name, float length, SynthRecipe recipe) {
    return AudioClip{std::move(name), length, recipe};
}

SynthRecipe tone(Waveform waveform, float from, float to, float level) {
    SynthRecipe r;
    r.waveform = waveform;
    r.frequency = from;
    r.endFrequency = to;
    r.toneLevel = level;
    return r;
}

SynthRecipe& withNoise(SynthRecipe& r, NoiseKind kind, float level) {
    r.noise = kind;
    r.noiseLevel = level;
    return r;
}

// The sounds the game plays. Each is a few lines: what it is made of and how it dies away.
std::vector<AudioClip> builtIns() {
    std::vector<AudioClip> out;
    {  // a heavy crack with a falling thump under it, ringing out
        SynthRecipe r = tone(Waveform::Square, 90.0f, 40.0f, 0.5f);
        withNoise(r, NoiseKind::White, 0.9f).envelope = {0.002f, 0.25f, 0.2f, 0.3f};
        r.gain = 0.9f;
        out.push_back(clip("shot_sniper", 0.6f, r));
    }
    {  // a short, lighter crack that can repeat quickly
        SynthRecipe r = tone(Waveform::Square, 160.0f, 60.0f, 0.4f);
        withNoise(r, NoiseKind::White, 0.8f).envelope = {0.001f, 0.08f, 0.15f, 0.12f};
        r.gain = 0.8f;
        out.push_back(clip("shot_assault", 0.25f, r));
    }
    {  // metal sliding, chopped into clicks by the tremolo
        SynthRecipe r = tone(Waveform::Square, 900.0f, 600.0f, 0.3f);
        withNoise(r, NoiseKind::Pink, 0.5f).envelope = {0.005f, 0.1f, 0.4f, 0.1f};
        r.tremoloRate = 12.0f;
        r.tremoloDepth = 1.0f;
        r.gain = 0.6f;
        out.push_back(clip("reload", 0.5f, r));
    }
    {  // a dry trigger click
        SynthRecipe r = tone(Waveform::Square, 1800.0f, 1200.0f, 0.6f);
        withNoise(r, NoiseKind::White, 0.3f).envelope = {0.001f, 0.03f, 0.0f, 0.02f};
        out.push_back(clip("empty_click", 0.06f, r));
    }
    {  // a bright tinkle that bounces
        SynthRecipe r = tone(Waveform::Triangle, 2400.0f, 1800.0f, 0.5f);
        r.envelope = {0.001f, 0.2f, 0.1f, 0.08f};
        r.tremoloRate = 25.0f;
        r.tremoloDepth = 0.8f;
        out.push_back(clip("shell_drop", 0.3f, r));
    }
    {  // a soft thud on dirt
        SynthRecipe r = tone(Waveform::Sine, 80.0f, 50.0f, 0.4f);
        withNoise(r, NoiseKind::Pink, 0.8f).envelope = {0.005f, 0.06f, 0.2f, 0.08f};
        r.gain = 0.7f;
        out.push_back(clip("footstep", 0.15f, r));
    }
    {  // a rising blip
        SynthRecipe r = tone(Waveform::Square, 220.0f, 440.0f, 0.5f);
        r.envelope = {0.01f, 0.1f, 0.5f, 0.1f};
        r.gain = 0.5f;
        out.push_back(clip("jump", 0.25f, r));
    }
    {  // a falling grunt
        SynthRecipe r = tone(Waveform::Saw, 300.0f, 150.0f, 0.6f);
        withNoise(r, NoiseKind::White, 0.2f).envelope = {0.005f, 0.1f, 0.5f, 0.15f};
        r.gain = 0.7f;
        out.push_back(clip("hurt", 0.35f, r));
    }
    {  // the menus' tick
        SynthRecipe r = tone(Waveform::Sine, 1200.0f, 1000.0f, 0.8f);
        r.envelope = {0.001f, 0.02f, 0.3f, 0.02f};
        out.push_back(clip("ui_click", 0.05f, r));
    }
    {  // the level's won: a bright rising call, its tremolo stepping it like a short fanfare
        SynthRecipe r = tone(Waveform::Triangle, 392.0f, 784.0f, 0.7f);
        r.envelope = {0.01f, 0.3f, 0.6f, 0.5f};
        r.tremoloRate = 6.0f;
        r.tremoloDepth = 0.5f;
        r.gain = 0.7f;
        out.push_back(clip("ui_level_complete", 1.4f, r));
    }
    {  // the level's lost: a low horn sinking away
        SynthRecipe r = tone(Waveform::Saw, 330.0f, 110.0f, 0.6f);
        withNoise(r, NoiseKind::Pink, 0.1f).envelope = {0.02f, 0.4f, 0.5f, 0.5f};
        r.gain = 0.6f;
        out.push_back(clip("ui_level_fail", 1.3f, r));
    }
    {  // a star lands on the result page: a high chime
        SynthRecipe r = tone(Waveform::Sine, 1320.0f, 1760.0f, 0.8f);
        r.envelope = {0.002f, 0.08f, 0.4f, 0.25f};
        r.tremoloRate = 18.0f;
        r.tremoloDepth = 0.3f;
        out.push_back(clip("ui_star", 0.45f, r));
    }
    {  // coins counted in: a quick metallic jingle
        SynthRecipe r = tone(Waveform::Square, 1900.0f, 2600.0f, 0.4f);
        withNoise(r, NoiseKind::White, 0.05f).envelope = {0.001f, 0.05f, 0.3f, 0.1f};
        r.tremoloRate = 30.0f;
        r.tremoloDepth = 0.9f;
        r.gain = 0.5f;
        out.push_back(clip("ui_coin", 0.25f, r));
    }
    {  // one tick of a countdown: a short clean beep
        SynthRecipe r = tone(Waveform::Sine, 880.0f, 880.0f, 0.9f);
        r.envelope = {0.002f, 0.03f, 0.7f, 0.05f};
        r.gain = 0.6f;
        out.push_back(clip("ui_countdown", 0.15f, r));
    }
    {  // wind through the trees, the levels' ambience: one slow swell in its two seconds, so it loops smoothly
        SynthRecipe r = tone(Waveform::Sine, 0.0f, 0.0f, 0.0f);
        withNoise(r, NoiseKind::Pink, 1.0f);
        r.tremoloRate = 0.5f;
        r.tremoloDepth = 0.5f;
        r.gain = 0.35f;
        out.push_back(clip("ambience_wind", 2.0f, r));
    }
    {  // blade chop over engine rumble; whole cycles of tone and chop in its second, so it loops without a seam
        SynthRecipe r = tone(Waveform::Saw, 40.0f, 0.0f, 0.4f);
        withNoise(r, NoiseKind::Pink, 0.6f);
        r.tremoloRate = 12.0f;
        r.tremoloDepth = 0.9f;
        r.gain = 0.8f;
        out.push_back(clip("rotor", 1.0f, r));
    }
    {  // a blast with a long rumbling tail
        SynthRecipe r = tone(Waveform::Sine, 60.0f, 25.0f, 0.7f);
        withNoise(r, NoiseKind::Pink, 1.0f).envelope = {0.005f, 0.4f, 0.35f, 1.0f};
        out.push_back(clip("explosion", 1.5f, r));
    }
    {  // a balloon bursts: a sharp snap of noise with a quick rubbery squeak falling under it
        SynthRecipe r = tone(Waveform::Triangle, 700.0f, 180.0f, 0.35f);
        withNoise(r, NoiseKind::White, 1.0f).envelope = {0.001f, 0.04f, 0.05f, 0.08f};
        r.gain = 0.8f;
        out.push_back(clip("balloon_pop", 0.18f, r));
    }
    return out;
}

struct Library {
    std::vector<std::unique_ptr<AudioClip>> clips;  // boxed: pointers handed out stay good as the list grows
    std::vector<std::string> warned;

    Library() {
        for (AudioClip& c : builtIns()) {
            clips.push_back(std::make_unique<AudioClip>(std::move(c)));
        }
    }
    AudioClip* find(std::string_view name) {
        for (const auto& c : clips) {
            if (c->name == name) {
                return c.get();
            }
        }
        return nullptr;
    }
};

Library& library() {
    static Library lib;
    return lib;
}

}  // namespace

const AudioClip* AudioClips::get(std::string_view name) {
    Library& lib = library();
    if (const AudioClip* c = lib.find(name)) {
        return c;
    }
    if (!name.empty() && std::find(lib.warned.begin(), lib.warned.end(), name) == lib.warned.end()) {
        lib.warned.emplace_back(name);
        Log::warning("no audio clip \"{}\"", name);
    }
    return nullptr;
}

const AudioClip& AudioClips::add(AudioClip clip) {
    Library& lib = library();
    if (AudioClip* existing = lib.find(clip.name)) {
        *existing = std::move(clip);
        return *existing;
    }
    lib.clips.push_back(std::make_unique<AudioClip>(std::move(clip)));
    return *lib.clips.back();
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& c : library().clips) {
        out.push_back(c->name);
    }
    return out;
}

}  // namespace engine
