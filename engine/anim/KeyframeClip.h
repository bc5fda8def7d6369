#pragma once
// Authored clips: poses of a character's named child parts over time, with events by name, kept as JSON in
// content/anim/NAME.json (the format is in content/README.md). A part's rotation keys are Euler degrees and its
// position keys offsets, both from the part's rest pose; between keys rotations slerp and positions lerp, and
// before the first key or after the last a part holds that key.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

namespace engine {

struct KeyframeTrack {
    std::string part;  // a child's name, or a path of names ("Torso/LeftArm")
    std::vector<float> rotationTimes;
    std::vector<Quat> rotations;  // from the rest rotation
    std::vector<float> positionTimes;
    std::vector<Vec3> positions;  // from the rest position

    bool hasRotation() const { return !rotations.empty(); }
    bool hasPosition() const { return !positions.empty(); }
    Quat rotationAt(float time) const;
    Vec3 positionAt(float time) const;
};

struct KeyframeClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<KeyframeTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    /// The clip's name, length, loop flag and events as the animator and clip player keep them.
    AnimationClip timing() const;
    /// A playback time folded into the clip: wrapped when it loops, held at the end when not.
    float localTime(double time) const;
};

/// Reads a clip from JSON text; `file` names it in errors, which say where ("walk.json:12:5: ..." for bad JSON,
/// "walk.json: parts.LeftLeg[2].time: ..." for a bad value) and what is wrong. The clip's name defaults to `name`.
bool parseKeyframeClip(std::string_view text, const std::string& file, std::string name, KeyframeClip& out,
                       std::string& error);
bool loadKeyframeClip(const std::filesystem::path& file, KeyframeClip& out, std::string& error);

/// The clips of a content folder, read from anim/NAME.json the first time each is asked for. A clip that is
/// missing or bad is reported once in the log and reads as absent from then on.
class KeyframeLibrary {
public:
    void setContentDir(std::filesystem::path dir);
    const std::filesystem::path& contentDir() const { return contentDir_; }
    const KeyframeClip* find(std::string_view name);
    /// Makes a clip available under its name without a file (tests, code-built figures).
    void add(KeyframeClip clip);

private:
    std::filesystem::path contentDir_;
    std::map<std::string, KeyframeClip, std::less<>> clips_;
    std::map<std::string, bool, std::less<>> missing_;
};

}  // namespace engine
