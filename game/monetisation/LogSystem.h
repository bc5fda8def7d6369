#pragma once
// The game's log lines at information, warning or error level. The remote configuration's "Debug" switch turns
// the whole log on or off, errors included (SetDebugOn); the console's log capture follows the same switch.

#include <cstdint>
#include <string>

namespace game {

class LogSystem {
public:
    static void Log(const std::string& msg);
    static void LogError(const std::string& msg);
    static void LogWarning(const std::string& msg);
    /// 1 turns the log on; any other value turns all of it off.
    static void SetDebugOn(int32_t isOn);

    static void registerType();
};

}  // namespace game
