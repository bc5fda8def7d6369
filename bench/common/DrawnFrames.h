#pragma once
// What the benchmarks that draw share: a private X server for Mesa's software renderer, so that the figures are
// its own and no window pops up on a desk, and a frontend that steps by the fixed frame time and waits for the
// rasteriser at the end of each frame, so that a frame's time holds all of its cost.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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

}  // namespace bench
