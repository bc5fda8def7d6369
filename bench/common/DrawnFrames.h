#pragma once
// What the benchmarks that draw share: a private X server for Mesa's software renderer, so that the figures are
// its own and no window pops up on a desk, a frontend that steps by the fixed frame time and waits for the
// rasteriser at the end of each frame, so that a frame's time holds all of its cost, and the game set up through its
// console as a tester would.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "engine/console/Console.h"
#include "frontend/Frontend.h"
#include "frontend/VirtualDisplay.h"

namespace bench {

/// Starts the private server and points DISPLAY at it; null, after saying why on stderr, when Xvfb is missing.
inline std::unique_ptr<engine::VirtualDisplay> privateDisplay(const char* program) {
    auto display = std::make_unique<engine::VirtualDisplay>();
    if (!display->ok()) {
        std::fprintf(stderr, "%s: no Xvfb (%s); nothing to measure\n", program, display->error().c_str());
        return nullptr;
    }
    ::setenv("DISPLAY", display->name().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    return display;
}

/// A 1280x720 frontend without sound or vsync (nothing to wait on: a frame costs what it costs).
inline std::unique_ptr<engine::Frontend> benchWindow(std::string& why, bool offscreen = true) {
    engine::FrontendOptions options;
    options.offscreen = offscreen;
    options.vsync = false;
    options.fixedFrameTime = true;
    options.sound = false;
    auto frontend = engine::Frontend::open(options, why);
    if (frontend) {
        frontend->setFinishEachFrame(true);  // the rasteriser's part of the frame counts as drawing
    }
    return frontend;
}

/// The game with `scene` first, seed 1, the source's content and saved data of its own in the temporary folder
/// `dataFolder`; everything it prints goes to `sink`.
inline std::unique_ptr<ridgeshot::Application> benchApplication(const std::string& scene, const char* dataFolder,
                                                                 std::ostream& sink) {
    ridgeshot::Options options;
    options.scene = scene;
    options.dataDir = std::filesystem::temp_directory_path() / dataFolder;
    std::filesystem::create_directories(options.dataDir);
    options.seed = 1;
    options.contentDir = RIDGESHOT_CONTENT_DIR;
    static std::istringstream noInput;
    return std::make_unique<ridgeshot::Application>(std::move(options), noInput, sink, sink);
}

/// Runs one console line of a benchmark's set-up; false, with the benchmark skipped and the game's output, when
/// it fails.
inline bool runLine(ridgeshot::Application& app, const std::string& line, benchmark::State& state,
                    const std::ostringstream& sink) {
    if (app.console().execute(line, "bench") == engine::RunResult::Ok) {
        return true;
    }
    state.SkipWithError(("setup line failed: " + line + "\n" + sink.str()).c_str());
    return false;
}

}  // namespace bench
