#include "app/WindowedRun.h"

#include <ostream>
#include <string>

#include "app/Application.h"
#include "engine/core/World.h"
#include "frontend/Frontend.h"

namespace ridgeshot {
namespace {

// How long the headless stand-in for the window runs when nothing else bounds it.
constexpr float kDemoSeconds = 10.0f;

}  // namespace

std::optional<int> runWindowed(Application& app, Options& options, std::ostream& out, std::ostream& err) {
    engine::FrontendOptions window;
    window.fullscreen = options.fullscreen;
    window.offscreen = options.offscreen;
    // A picture taken after N frames shows the same moment on any machine when the frames are fixed ones.
    window.fixedFrameTime = options.offscreen || !options.screenshot.empty();
    std::string why;
    auto frontend = engine::Frontend::open(window, why);
    if (!frontend) {
        if (!options.screenshot.empty()) {
            err << "ridgeshot: cannot take a screenshot without a window: " << why << '\n';
            return 2;
        }
        err << "ridgeshot: cannot open a window (" << why << "); running headless, a bounded demo\n";
        if (options.script.empty() && !options.seconds && !options.frames) {
            options.seconds = kDemoSeconds;
        }
        return std::nullopt;
    }
    options.windowOpen = true;
    if (!app.start()) {
        return 2;
    }
    frontend->attach(app.world(), &app.console());
    const int code = app.runScript();
    if (code != 0 || app.quitRequested()) {
        out << app.summary() << '\n' << std::flush;
        return code;
    }
    if (!options.screenshot.empty()) {
        frontend->run(options.frames.value_or(0));
        std::string error;
        if (!frontend->screenshot(options.screenshot, error)) {
            err << "ridgeshot: " << error << '\n';
            return 2;
        }
        out << "screenshot " << options.screenshot.string() << " (" << frontend->width() << "x"
            << frontend->height() << ")\n";
    } else if (options.frames) {
        frontend->run(*options.frames);
    } else if (options.seconds) {
        const double end = app.world().time().unscaledTime + *options.seconds;
        while (app.world().time().unscaledTime < end && frontend->frame()) {
        }
    } else {
        frontend->run();
    }
    out << app.summary() << '\n' << std::flush;
    return 0;
}

}  // namespace ridgeshot
