/*
 * Reads keyframe clips from JSON, validates them and samples them by time. parseKeyframeClip()
 * parses the text and hands it to ClipReader, whose methods descend from the clip to its parts,
 * keys and events and stop at the first problem with a single error message. For playback,
 * localTime() maps a running time into the clip, and the tracks interpolate between the keys
 * around it. KeyframeLibrary loads clips by name on first request and remembers both the clips and
 * the names that failed.
 */
#include "engine/anim/KeyframeClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

/// The index of the last key at or before `time` (0 before the first), and how far toward the next.
template <class F>
auto sampleKeys(const std::vector<float>& times, float time, F blend) {
    // Needs at least one key, since front() on an empty vector is undefined. Times before the
    // first key hold its value.
    if (time <= times.front() || times.size() == 1) {
        return blend(0, 0, 0.0f);
    }
    if (time >= times.back()) {
        return blend(times.size() - 1, times.size() - 1, 0.0f);
    }
    // upper_bound gives the first key strictly after time. The checks above put time between the
    // first and last keys, so next is at least 1 and prev is valid. For keys at 0, 1 and 3, time
    // 1.5 gives prev 1, next 2 and a fraction of 0.25.
    const size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const size_t prev = next - 1;
    const float span = times[next] - times[prev];
    return blend(prev, next, span > 0.0f ? (time - times[prev]) / span : 0.0f);
}

/// What went wrong where, for the one error a bad clip reports.
struct ClipReader {
    // Both members are references, so a reader must not outlive the file name and error string it
    // was built with.
    const std::string& file;
    std::string& error;

    // Returns false so that a check can report and leave in one statement, return fail(...).
    bool fail(const std::string& where, const std::string& what) {
        error = file + ": " + where + ": " + what;
        return false;
    }

    bool vec3(const Json& j, const std::string& where, Vec3& out) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
            return fail(where, "expected [x, y, z]");
        }
        out = Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        return true;
    }

    // Adds one key to the track. Rotations and positions keep separate time lists, so a track may
    // have rotations at 0 and 1 and a lone position at 0.5. Each time is pushed together with its
    // value, which keeps the paired vectors the same length for sampling.
    bool key(const Json& k, const std::string& where, float length, KeyframeTrack& track) {
        if (!k.is_object()) {
            return fail(where, "expected a key {\"time\": ..., \"rotation\": [...], \"position\": [...]}");
        }
        for (const auto& [name, value] : k.items()) {
            if (name != "time" && name != "rotation" && name != "position") {
                return fail(where + "." + name, "unknown key (time, rotation, position)");
            }
        }
        if (!k.contains("time") || !k["time"].is_number()) {
            return fail(where + ".time", "expected a number of seconds");
        }
        const float time = k["time"].get<float>();
        // The small tolerance accepts a key meant for the very end whose time rounds slightly
        // above the length.
        if (!(time >= 0.0f) || time > length + 1e-4f) {
            return fail(where + ".time", "time " + std::to_string(time) + " is outside the clip (0 to " +
                                             std::to_string(length) + ")");
        }
        if (!k.contains("rotation") && !k.contains("position")) {
            return fail(where, "a key needs a rotation, a position or both");
        }
        Vec3 v;
        if (k.contains("rotation")) {
            if (!vec3(k["rotation"], where + ".rotation", v)) {
                return false;
            }
            // Times must strictly increase within each list, so a duplicate is refused too;
            // sampleKeys() relies on this order for its binary search.
            if (!track.rotationTimes.empty() && time <= track.rotationTimes.back()) {
                return fail(where + ".time", "keys must come in time order");
            }
            track.rotationTimes.push_back(time);
            track.rotations.push_back(math::fromEuler(v));
        }
        if (k.contains("position")) {
            if (!vec3(k["position"], where + ".position", v)) {
                return false;
            }
            if (!track.positionTimes.empty() && time <= track.positionTimes.back()) {
                return fail(where + ".time", "keys must come in time order");
            }
            track.positionTimes.push_back(time);
            track.positions.push_back(v);
        }
        return true;
    }

    bool parts(const Json& j, KeyframeClip& out) {
        if (!j.is_object()) {
            return fail("parts", "expected an object of part names to key lists");
        }
        // The JSON library's default object type sorts its keys, so tracks come out ordered by
        // part name, not in file order.
        for (const auto& [part, keys] : j.items()) {
            const std::string where = "parts." + part;
            if (part.empty() || !keys.is_array() || keys.empty()) {
                return fail(where, "expected a name and a list of keys");
            }
            KeyframeTrack track;
            track.part = part;
            for (size_t i = 0; i < keys.size(); ++i) {
                if (!key(keys[i], where + "[" + std::to_string(i) + "]", out.length, track)) {
                    return false;
                }
            }
            out.tracks.push_back(std::move(track));
        }
        return true;
    }

    bool events(const Json& j, KeyframeClip& out) {
        if (!j.is_array()) {
            return fail("events", "expected a list of {\"time\": ..., \"function\": ...}");
        }
        // A temporary clip, so that events go in through AnimationClip::addEvent(); just its event
        // list is kept afterwards.
        AnimationClip timing{out.name, out.length, out.loop, {}};
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& e = j[i];
            const std::string where = "events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                !e["function"].is_string() || e["function"].get<std::string>().empty()) {
                return fail(where, "expected {\"time\": seconds, \"function\": \"Name\"} (and an optional argument)");
            }
            const float time = e["time"].get<float>();
            if (!(time >= 0.0f) || time > out.length + 1e-4f) {
                return fail(where + ".time", "outside the clip");
            }
            // Without an "argument" the event carries a default-constructed Value.
            Value argument;
            if (e.contains("argument")) {
                const Json& a = e["argument"];
                // Integers also count as numbers, so they must be tested first: 3 becomes an
                // int32_t, while 3.0 becomes a float.
                if (a.is_number_integer()) {
                    argument = Value(a.get<int32_t>());
                } else if (a.is_number()) {
                    argument = Value(a.get<float>());
                } else if (a.is_string()) {
                    argument = Value(a.get<std::string>());
                } else if (a.is_boolean()) {
                    argument = Value(a.get<bool>());
                } else {
                    return fail(where + ".argument", "expected a number, a string or a bool");
                }
            }
            timing.addEvent(time, e["function"].get<std::string>(), std::move(argument));
        }
        out.events = std::move(timing.events);
        return true;
    }

    // Fills out step by step. The length must be read before parts() and events(), because both
    // check their times against it.
    bool clip(const Json& root, KeyframeClip& out) {
        if (!root.is_object()) {
            return fail("top", "expected an object with length, parts and events");
        }
        for (const auto& [name, value] : root.items()) {
            // Unknown keys are errors, so a misspelt optional key such as "lop" is reported
            // instead of silently ignored.
            if (name != "name" && name != "length" && name != "loop" && name != "parts" && name != "events") {
                return fail(name, "unknown key (name, length, loop, parts, events)");
            }
        }
        if (root.contains("name")) {
            if (!root["name"].is_string() || root["name"].get<std::string>().empty()) {
                return fail("name", "expected a name");
            }
            out.name = root["name"].get<std::string>();
        }
        // contains() comes first because operator[] on a const object must not be given a key that
        // is absent.
        if (!root.contains("length") || !root["length"].is_number() || !(root["length"].get<float>() > 0.0f)) {
            return fail("length", "expected the clip's length in seconds, above 0");
        }
        out.length = root["length"].get<float>();
        if (root.contains("loop")) {
            if (!root["loop"].is_boolean()) {
                return fail("loop", "expected true or false");
            }
            out.loop = root["loop"].get<bool>();
        }
        if (!root.contains("parts")) {
            return fail("parts", "missing: a clip poses at least one part");
        }
        // Events are optional and are read only after the parts succeed, so an error in the parts
        // is the one reported.
        return parts(root["parts"], out) && (!root.contains("events") || events(root["events"], out));
    }
};

/// Line and column of a byte offset, 1-based.
std::string placeOf(std::string_view text, size_t offset) {
    int line = 1;
    int column = 1;
    // Columns count bytes, not characters. In "a\nbc", offset 3 is the c and gives 2:2; an offset
    // past the end stops at the end of the text.
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

// Requires at least one rotation key. A track may hold only positions, so check rotationTimes
// before calling.
Quat KeyframeTrack::rotationAt(float time) const {
    return sampleKeys(rotationTimes, time,
                      [&](size_t a, size_t b, float f) { return math::slerp(rotations[a], rotations[b], f); });
}

// Requires at least one position key, which a track with only rotations does not have.
Vec3 KeyframeTrack::positionAt(float time) const {
    return sampleKeys(positionTimes, time,
                      [&](size_t a, size_t b, float f) { return math::lerp(positions[a], positions[b], f); });
}

AnimationClip KeyframeClip::timing() const { return AnimationClip{name, length, loop, events}; }

// For a length of 2, time 5 gives 1 when looping and 2 when not, and a looping clip at exactly 4
// is back at 0. The length must be above 0, which the parser enforces, as fmod by zero yields NaN.
float KeyframeClip::localTime(double time) const {
    if (time <= 0.0) {
        return 0.0f;
    }
    if (!loop) {
        return static_cast<float>(std::min<double>(time, length));
    }
    return static_cast<float>(std::fmod(time, static_cast<double>(length)));
}

bool parseKeyframeClip(std::string_view text, const std::string& file, std::string name, KeyframeClip& out,
                       std::string& error) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser's byte position counts from 1 and placeOf() takes an offset from 0, so byte 1
        // is reported as 1:1.
        error = file + ":" + placeOf(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON";
        return false;
    }
    // Built in a local clip, so out keeps its old contents if any check fails. The name passed in
    // is a default that a "name" in the file replaces.
    KeyframeClip clip;
    clip.name = std::move(name);
    ClipReader reader{file, error};
    if (!reader.clip(root, clip)) {
        return false;
    }
    out = std::move(clip);
    return true;
}

bool loadKeyframeClip(const std::filesystem::path& file, KeyframeClip& out, std::string& error) {
    // Binary mode stops newline translation, so the byte offsets behind error positions match the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": file not found";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseKeyframeClip(text.str(), file.string(), file.stem().string(), out, error);
}

void KeyframeLibrary::setContentDir(std::filesystem::path dir) {
    contentDir_ = std::move(dir);
    // Names that failed in the old directory get another try in the new one. Clips already loaded
    // stay.
    missing_.clear();
}

const KeyframeClip* KeyframeLibrary::find(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) {
        return &it->second;
    }
    // Names with a slash, a backslash or ".." are refused before a path is built, so a name cannot
    // lead out of the anim folder. A name that failed before returns here too, which avoids
    // reading the disk and logging the warning on every call.
    if (name.empty() || contentDir_.empty() || missing_.contains(name) ||
        name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return nullptr;
    }
    KeyframeClip clip;
    std::string error;
    if (!loadKeyframeClip(contentDir_ / "anim" / (std::string(name) + ".json"), clip, error)) {
        Log::warning("animation clip {}: {}", name, error);
        missing_.emplace(std::string(name), true);
        return nullptr;
    }
    clip.name = std::string(name);  // found by its file's name, whatever the file calls it
    // The pointer refers to the library's own entry; a later add() under the same name replaces
    // the clip held there.
    return &clips_.insert_or_assign(std::string(name), std::move(clip)).first->second;
}

void KeyframeLibrary::add(KeyframeClip clip) {
    // Copied first because the clip, with its name inside, is moved into the map in the same call
    // that needs the key.
    std::string name = clip.name;
    missing_.erase(name);
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

}  // namespace engine
