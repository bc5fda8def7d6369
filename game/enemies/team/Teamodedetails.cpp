/*
 * Turns the JSON level table into records, all or nothing: read() checks the file, its shape and
 * the record count, then hands each entry to readRecord(), which fills the fields in turn and
 * stops at the first bad one. records() puts a cache in front of read(), keyed by the table's
 * path, and logs why a read failed.
 */
#include "game/enemies/team/Teamodedetails.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace game::teamlevels {
namespace {

using Json = nlohmann::json;

// A missing field counts as success and leaves `out` alone, so the struct's default stands. The
// value is compared as 64 bits before it is narrowed, so 3000000000 is refused instead of
// wrapping; 5.0 is refused too, because the parser stores it as a float.
bool readInt(const Json& record, const char* name, int32_t& out, std::string& error) {
    const auto it = record.find(name);
    if (it == record.end()) {
        return true;
    }
    if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX) {
        error = std::string(name) + ": expected an integer";
        return false;
    }
    out = it->get<int32_t>();
    return true;
}

// Whole numbers pass as well: 1 and 1.0 both give 1.0f.
bool readFloat(const Json& record, const char* name, float& out, std::string& error) {
    const auto it = record.find(name);
    if (it == record.end()) {
        return true;
    }
    if (!it->is_number()) {
        error = std::string(name) + ": expected a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool readRecord(const Json& json, Teamodedetails& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    // The chain stops at the first failure, so `error` names that field. Fields before it are
    // already written by then, which is harmless because read() throws the records away.
    return readInt(json, "Timervalue", record.Timervalue, error) &&
           readInt(json, "AIplayerteamHealthvalue", record.AIplayerteamHealthvalue, error) &&
           readInt(json, "PlayerteamHealthvalue", record.PlayerteamHealthvalue, error) &&
           readInt(json, "Teamtarget", record.Teamtarget, error) &&
           readFloat(json, "Damagevaluetoplayer", record.Damagevaluetoplayer, error) &&
           readInt(json, "Maxnumberofplayers", record.Maxnumberofplayers, error);
}

}  // namespace

std::vector<Teamodedetails> read(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) {
        error = name + ": file not found";
        return {};
    }
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    const Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        error = name + ": not valid JSON";
        return {};
    }
    const auto levels = root.is_object() ? root.find("levels") : root.end();
    if (!root.is_object() || levels == root.end() || !levels->is_array()) {
        error = name + ": levels: expected an array of records";
        return {};
    }
    if (levels->size() != static_cast<size_t>(kLevelCount)) {
        error = name + ": levels: expected " + std::to_string(kLevelCount) + " records, got " +
                std::to_string(levels->size());
        return {};
    }
    std::vector<Teamodedetails> records(levels->size());
    for (size_t i = 0; i < levels->size(); ++i) {
        std::string why;
        if (!readRecord((*levels)[i], records[i], why)) {
            // A reason that starts with "expected" is about the whole entry and gives "levels[3]:
            // expected an object"; otherwise it starts with a field name and gives
            // "levels[3].Teamtarget: expected an integer".
            error = name + ": levels[" + std::to_string(i) + "]" + (why.starts_with("expected") ? ": " : ".") + why;
            return {};
        }
    }
    return records;
}

const std::vector<Teamodedetails>& records() {
    static const std::vector<Teamodedetails> none;
    static std::filesystem::path readFrom;
    static std::vector<Teamodedetails> table;
    const engine::SceneManager* scenes = engine::SceneManager::current();
    if (scenes == nullptr) {
        engine::Log::error("team levels: no content folder to read {} from", kTableFile);
        return none;
    }
    const std::filesystem::path file = scenes->contentDir() / kTableFile;
    // A changed content folder forces a new read. An empty table does not count as cached, so
    // after a failure the next call tries, and logs, again.
    if (file == readFrom && !table.empty()) {
        return table;
    }
    std::string error;
    table = read(file, error);
    readFrom = file;
    if (!error.empty()) {
        engine::Log::error("team levels: {}", error);
    }
    return table;
}

}  // namespace game::teamlevels
