#pragma once
// How the game's own code reaches the key-value store. The application makes a store current at start-up; a bare
// test or tool may run without one. Reads then give the caller's default, as for a key that was never written,
// and writes are dropped with an error in the log, so a missing store never crashes the game or passes silently.

#include <cstdint>
#include <string>
#include <string_view>

namespace game::saved {

bool hasKey(std::string_view key);
int32_t getInt(std::string_view key, int32_t fallback = 0);
std::string getString(std::string_view key, std::string_view fallback = "");
float getFloat(std::string_view key, float fallback = 0.0f);
void setInt(std::string_view key, int32_t value);
void setString(std::string_view key, std::string_view value);
void setFloat(std::string_view key, float value);

/// Writes `value` when `key` is missing. True when it wrote.
bool setIntIfMissing(std::string_view key, int32_t value);
bool setStringIfMissing(std::string_view key, std::string_view value);

}  // namespace game::saved
