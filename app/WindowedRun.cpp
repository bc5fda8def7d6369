#include "app/WindowedRun.h"

#include <ostream>
#include <string>

#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "frontend/Frontend.h"

namespace ridgeshot {
namespace {

// How long the headless stand-in for the window runs when nothing else bounds it.
constexpr float kDemoSeconds = 10.0f;

// The share sheet's clipboard and the game's full-screen request reach the window; --windowed and an offscreen
// window keep the request to the record.
void connectDevice(engine::World& world, engine::Frontend& frontend, const Options& options) {
    auto* platform = engine::platform::Platform::of(world);
    if (platform == nullptr) {
        return;
    }
    platform->share().setClipboardWriter([](const std::string& text) { engine::Frontend::setClipboardText(text); });
    if (!options.windowed && !options.offscreen && options.screenshot.empty()) {
        platform->device().setFullScreenApplier([&frontend](bool on) { frontend.setFullscreen(on); });
    }
}

bool quitAsked(engine::World& world) {
    auto* platform = engine::platform::Platform::of(world);
    return platform != nullptr && platform->device().quitRequested();
}

// The window goes before the world: the device's requests fall back to the record.
struct DeviceDisconnect {
    engine::World& world;
    ~DeviceDisconnect() {
        if (auto* platform = engine::platform::Platform::of(world)) {
            platform->device().setFullScreenApplier(nullptr);
            platform->share().setClipboardWriter(nullptr);
        }
    }
};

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
    connectDevice(app.world(), *frontend, options);
    const DeviceDisconnect disconnect{app.world()};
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
        while (app.world().time().unscaledTime < end && !quitAsked(app.world()) && frontend->frame()) {
        }
    } else {
        while (!quitAsked(app.world()) && frontend->frame()) {
        }
    }
    out << app.summary() << '\n' << std::flush;
    return 0;
}

}  // namespace ridgeshot
