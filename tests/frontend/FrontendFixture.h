#pragma once
// What the frontend's tests share: a temporary folder, the game's Application on the firing range, and a
// private X server with a window for the renderer's tests (skipped where Xvfb or GL is missing).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "frontend/Frontend.h"
#include "frontend/VirtualDisplay.h"

namespace ridgeshot {
class Application;
}

namespace engine::platform {
class Platform;
}

namespace engine::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The game as `ridgeshot --scene Range` starts it, with its store in `dataDir`.
std::unique_ptr<ridgeshot::Application> rangeApplication(const std::filesystem::path& dataDir, bool headless,
                                                         std::ostream& out, std::ostream& err);

/// One private X server for the whole program, started on first use; DISPLAY points at it from then on.
/// Null, with the reason in `why`, when Xvfb is missing or would not start.
const VirtualDisplay* sharedDisplay(std::string& why);

/// An RGBA picture, top row first, as Frontend::readPixels gives it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    struct Rgb {
        int r, g, b;
    };
    /// The pixel at (x, y) counted from the top-left.
    Rgb at(int x, int y) const;
    /// The average over a rectangle (top-left origin).
    Rgb average(int x, int y, int w, int h) const;
    /// Colours that differ in their top 4 bits per channel.
    int distinctColours() const;
};

/// Opens an offscreen frontend of width x height on the shared display, or skips the test with the reason.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    // The frontend goes first: it hands the world's sound back to the headless backend on its way out.
    void TearDown() override { frontend.reset(); }
    Picture grab();

    int width = 1280;
    int height = 720;
    std::unique_ptr<Frontend> frontend;
};

/// A world with an interface and the platform's services under a renderer, for what the window draws over
/// the game (adverts, the consent dialog).
class OverlayOnScreen : public RendererTest {
protected:
    void SetUp() override;
    /// The game as a bright green picture, attached to the frontend.
    void showGreenGame();

    World world;
    platform::Platform* platform = nullptr;
};

}  // namespace engine::test
