/*
 * Enters the audio components in the reflection registry, tying string names to their fields,
 * properties and methods. The names are the link to whatever looks them up, so renaming one here
 * breaks those lookups even though the C++ still compiles.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace engine {

// Must stand before its first use below. The numbers mirror the order of AudioRolloff, so a value
// added or moved there needs the same change here.
template <>
struct EnumTraits<AudioRolloff> {
    static const EnumInfo& info() {
        static const EnumInfo rolloff{"AudioRolloff", {{"Logarithmic", 0}, {"Linear", 1}}};
        return rolloff;
    }
};

void registerAudioTypes() {
    // The static's initialiser registers everything on the first call and later calls skip it.
    // Time is a property, so writes pass through setTime and are clamped and flagged as a seek.
    static const bool done = [] {
        Registry::instance()
            .define<AudioSource>("AudioSource")
            .field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop)
            .field("mute", &AudioSource::mute)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("spatialBlend", &AudioSource::spatialBlend)
            .field("minDistance", &AudioSource::minDistance)
            .field("maxDistance", &AudioSource::maxDistance)
            .field("dopplerLevel", &AudioSource::dopplerLevel)
            .field("rolloff", &AudioSource::rolloff)
            .property("time", [](const AudioSource& s) { return s.time(); },
                      [](AudioSource& s, float t) { s.setTime(t); })
            // Scripts read whether a source plays (and start or stop it) as a value.
            .property("playing", [](const AudioSource& s) { return s.isPlaying(); },
                      [](AudioSource& s, bool on) { on ? s.play() : s.stop(); })
            .op("play", &AudioSource::play)
            .op("stop", &AudioSource::stop)
            .op("pause", &AudioSource::pause)
            .op("unPause", &AudioSource::unPause)
            .op("playOneShot", &AudioSource::playOneShot)
            .op("isPlaying", &AudioSource::isPlaying);
        Registry::instance().define<AudioListener>("AudioListener");
        return true;
    }();
    (void)done;
}

}  // namespace engine
