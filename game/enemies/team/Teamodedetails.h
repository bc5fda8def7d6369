#pragma once
// The team battle's levels: one record per level, 25 of them, read from one table in the content folder
// (tables/TeamLevels.json) by everything that shows or runs a team battle, so the loading screen's panel and the
// match itself can never disagree.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct Teamodedetails {
    int32_t Timervalue = 120;  // match length in seconds
    int32_t AIplayerteamHealthvalue = 100;
    int32_t PlayerteamHealthvalue = 100;
    int32_t Teamtarget = 5;  // kills that end the match; 0 or less: time only
    float Damagevaluetoplayer = 1.0f;
    int32_t Maxnumberofplayers = 3;  // side size before the match clamps it to 3..6
};

namespace teamlevels {

inline constexpr int32_t kLevelCount = 25;
inline constexpr const char* kTableFile = "tables/TeamLevels.json";

/// Reads a table: {"levels": [{"Timervalue": 120, ...}, ...]}, with exactly kLevelCount records. A missing
/// field keeps the record's default. Empty with `error` ("FILE: levels[3].Teamtarget: expected an integer")
/// when the file is missing or bad.
std::vector<Teamodedetails> read(const std::filesystem::path& file, std::string& error);

/// The table of the running game's content folder, read once; empty (and the reason logged) when it is bad.
const std::vector<Teamodedetails>& records();

}  // namespace teamlevels
}  // namespace game
