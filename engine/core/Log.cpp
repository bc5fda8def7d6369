/*
 * Keeps the log's state in one lazily built object and sends each line down two paths. An accepted
 * line is first stored in a bounded in-memory queue under a mutex, then printed through spdlog
 * unless quiet is set. Reading, searching and clearing the queue take the same mutex.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <deque>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kCaptureLimit = 10000;

struct LogState {
    std::atomic<bool> enabled{true};
    std::atomic<bool> quiet{false};
    std::mutex mutex;  // web-request workers may log too
    std::deque<std::string> lines;
    std::shared_ptr<spdlog::logger> out;

    LogState() {
        out = std::make_shared<spdlog::logger>("ridgeshot", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        out->set_pattern("[%L] %v");
        out->set_level(spdlog::level::trace);
    }
};

// Built on the first call, so logging also works from the static initialisers of other files.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::setEnabled(bool enabled) { state().enabled = enabled; }
bool Log::enabled() { return state().enabled; }
void Log::setQuiet(bool quiet) { state().quiet = quiet; }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (!s.enabled) {
        return;
    }
    {
        // The lock covers only the queue; the _mt sink does its own locking, so threads may print
        // in a different order than they were captured.
        std::lock_guard lock(s.mutex);
        s.lines.emplace_back(text);
        if (s.lines.size() > kCaptureLimit) {
            s.lines.pop_front();
        }
    }
    if (s.quiet) {
        return;
    }
    switch (level) {
        // Passing the text as an argument keeps braces inside it from being read as format
        // placeholders.
        case LogLevel::Info: s.out->info("{}", text); break;
        case LogLevel::Warning: s.out->warn("{}", text); break;
        case LogLevel::Error: s.out->error("{}", text); break;
    }
}

std::vector<std::string> Log::captured() {
    std::lock_guard lock(state().mutex);
    return {state().lines.begin(), state().lines.end()};
}

bool Log::contains(std::string_view text) {
    std::lock_guard lock(state().mutex);
    for (const auto& line : state().lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::clearCaptured() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
}

}  // namespace engine
