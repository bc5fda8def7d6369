/*
 * Gives the frontend's tests a scratch folder, a game instance, an X display and a picture type
 * for checking pixels. A renderer test's SetUp asks for the shared display, then opens an
 * offscreen frontend on it, and skips the test with the reason when either is missing. What the
 * frontend drew comes back through grab() as a Picture, whose helpers the tests assert on. The
 * display lives in function statics, so one attempt serves the whole process and a failed one is
 * not repeated.
 */
#include "tests/frontend/FrontendFixture.h"

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

// Under the sanitizers: the GL driver, X and SDL keep some allocations for the life of the process on purpose.
// The driver's threads also leave blocks whose stacks end inside the sanitizer runtimes themselves (the driver
// has no frame pointers to walk); no allocation of ours reports from there.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer drops a leak whose stack matches one of these patterns. The adjacent literals
    // join into one string, so each pattern needs its newline or it would merge with the next.
    return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\nleak:libxcb\n"
           "leak:libSDL2\nleak:libdbus\nleak:libfontconfig\nleak:libglapi\nleak:libEGL_mesa\nleak:libdrm\n"
           "leak:libasan.so\nleak:libubsan.so\n";
}

namespace engine::test {

TempDir::TempDir() {
    std::random_device seed;
    // The random suffix keeps test processes that run side by side out of each other's folder.
    path_ = std::filesystem::temp_directory_path() / ("ridgeshot-frontend-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload does not throw on a filesystem error; an exception leaving a
    // destructor would end the test program.
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<ridgeshot::Application> rangeApplication(const std::filesystem::path& dataDir, bool headless,
                                                         std::ostream& out, std::ostream& err) {
    ridgeshot::Options options;
    options.headless = headless;
    options.scene = "Range";
    options.dataDir = dataDir;
    options.seed = 1;
    options.contentDir = RIDGESHOT_CONTENT_DIR;
    // Static, because the returned Application outlives this call and is handed the stream itself,
    // not a copy.
    static std::istringstream noInput;
    return std::make_unique<ridgeshot::Application>(std::move(options), noInput, out, err);
}

const VirtualDisplay* sharedDisplay(std::string& why) {
    static std::unique_ptr<VirtualDisplay> display;
    static std::string reason;
    // Kept apart from `display`, since a null display can mean either "not tried yet" or "tried
    // and failed".
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!VirtualDisplay::available()) {
            reason = "Xvfb is not installed (scripts/install-deps lists it)";
        } else {
            display = std::make_unique<VirtualDisplay>();
            if (display->ok()) {
                ::setenv("DISPLAY", display->name().c_str(), 1);
                ::unsetenv("WAYLAND_DISPLAY");
            } else {
                // Copy the reason out first: reset() destroys the object that reports it.
                reason = display->error();
                display.reset();
            }
        }
    }
    why = reason;
    return display.get();
}

Picture::Rgb Picture::at(int x, int y) const {
    // Four bytes a pixel, row after row: in a picture 1280 wide, (2, 1) starts at (1280 + 2) * 4 =
    // 5128. The point must lie inside the picture.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

Picture::Rgb Picture::average(int x, int y, int w, int h) const {
    long r = 0, g = 0, b = 0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            const Rgb p = at(xx, yy);
            r += p.r;
            g += p.g;
            b += p.b;
        }
    }
    // The rectangle must not be empty, as its pixel count is the divisor. The averages round down.
    const long n = static_cast<long>(w) * h;
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

int Picture::distinctColours() const {
    std::set<int> seen;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Packs the top four bits of each channel into one key: (255, 128, 16) becomes 0xF81.
        // Alpha does not count.
        seen.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
    }
    return static_cast<int>(seen.size());
}

void RendererTest::SetUp() {
    Log::setQuiet(true);
    std::string why;
    if (sharedDisplay(why) == nullptr) {
        // This returns from this function only. A derived SetUp goes on running and must check
        // IsSkipped() before it touches `frontend`, which is still null.
        GTEST_SKIP() << "no X server for the renderer: " << why;
    }
    FrontendOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.fixedFrameTime = true;
    options.sound = false;
    frontend = Frontend::open(options, why);
    if (!frontend) {
        GTEST_SKIP() << "no OpenGL 3.3 under Xvfb: " << why;
    }
}

Picture RendererTest::grab() {
    Picture p;
    p.width = frontend->width();
    p.height = frontend->height();
    frontend->readPixels(p.rgba);
    return p;
}

void OverlayOnScreen::SetUp() {
    registerRenderTypes();
    registerUiTypes();
    resetStatics();
    UiSystem::install(world);
    platform = &world.addSystem<platform::Platform>();
    // Last, because it may skip the test; nothing after it relies on `frontend`.
    RendererTest::SetUp();
}

void OverlayOnScreen::showGreenGame() {
    GameObject& cam = world.createObject("Camera");
    auto* camera = cam.addComponent<Camera>();
    // With no object to draw, the clear colour fills the picture, so a pixel that is not green was
    // drawn over the game.
    camera->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    camera->clearFlags = CameraClear::SolidColor;
    frontend->attach(world, nullptr);
}

}  // namespace engine::test
