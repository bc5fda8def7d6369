#pragma once
// The log: one global switch turns it on or off (the game's remote "Debug" setting drives it). Lines go to
// standard error and are kept in memory so that scripts and tests can ask whether something was logged.

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void setEnabled(bool enabled);
    static bool enabled();

    static void write(LogLevel level, std::string_view text);
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    template <class... A>
    static void info(fmt::format_string<A...> f, A&&... args) {
        if (enabled()) {
            write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
        }
    }
    template <class... A>
    static void warning(fmt::format_string<A...> f, A&&... args) {
        if (enabled()) {
            write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
        }
    }
    template <class... A>
    static void error(fmt::format_string<A...> f, A&&... args) {
        if (enabled()) {
            write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
        }
    }

    /// Lines written since start or the last clear (at most the newest 10,000).
    static std::vector<std::string> captured();
    static bool contains(std::string_view text);
    static void clearCaptured();
    /// Keeps lines off standard error (tests and benchmarks); they are still captured.
    static void setQuiet(bool quiet);
};

}  // namespace engine
