#pragma once
// The desktop frontend: an SDL2 window with an OpenGL 3.3 core context (through libepoxy), the frame loop that
// steps the world in real time, the renderer for the world and its interface, SDL_mixer sound and SDL input.
//
//   std::string why;
//   auto frontend = engine::Frontend::open(options, why);   // null without a display: run headless instead
//   frontend->attach(world, &console);                      // sound, input, screen size, `screenshot FILE.png`
//   frontend->run();                                        // until the window closes
//
// The frontend owns no game state: the world and the console belong to the caller and must outlive it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class Console;
class SceneRenderer;
class UiRenderer;
class WorldMarksRenderer;
class World;

struct FrontendOptions {
    int width = 1280;  // window (or offscreen framebuffer) size in pixels
    int height = 720;
    bool fullscreen = false;
    /// A hidden window drawing into a framebuffer of width x height: for screenshots and tests (it still needs
    /// an X display, such as Xvfb).
    bool offscreen = false;
    bool vsync = true;
    /// Step each frame by the world's fixed frame time instead of the measured one, so that a screenshot after
    /// N frames shows the same moment on every machine.
    bool fixedFrameTime = false;
    bool sound = true;
    std::string title = "Ridgeshot";
};

class Frontend {
public:
    /// Whether the environment names a display at all (DISPLAY or WAYLAND_DISPLAY).
    static bool displayNamed();
    /// Opens SDL's video, the window and the GL context, and builds the renderers. Null with the reason in
    /// `error` when there is no display or no GL 3.3.
    static std::unique_ptr<Frontend> open(const FrontendOptions& options, std::string& error);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    /// Plays `world`: its AudioSystem gets the SDL_mixer backend, its interface the screen size, its Input the
    /// window's events; `console` (optional) gains `screenshot FILE.png`.
    void attach(World& world, Console* console);

    /// One frame: window events into input, World::step, draw, present. False once the window was closed.
    bool frame();
    /// Frames until the window closes, or `frames` of them when that is not negative.
    void run(int64_t frames = -1);

    /// Draws the world as it stands, without stepping it.
    void draw();
    /// Draws the world as it stands and writes the picture to a PNG file.
    bool screenshot(const std::filesystem::path& file, std::string& error);
    /// The frame as drawn last, RGBA, top row first.
    void readPixels(std::vector<uint8_t>& rgba);

    void toggleFullscreen();
    /// The game's own request (first launch): full screen or back; an offscreen window stays as it is.
    void setFullscreen(bool on);
    /// Puts `text` on the desktop's clipboard (the share sheet's desktop form).
    static void setClipboardText(const std::string& text);
    /// F3: the navigation mesh drawn over the main view, or not.
    void toggleNavDebug();
    /// The size drawn into, in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool audioSilent() const;

    /// Where frame time went since start: seconds in World::step and seconds drawing and presenting. Drawing is
    /// split further: the world's draw calls made (gathering, culling and submitting, on this thread), the
    /// interface's, and the wait for the GPU to finish (with a software renderer, its rasterising threads) and
    /// the present.
    struct Timing {
        double stepSeconds = 0.0;
        double drawSeconds = 0.0;
        double sceneSeconds = 0.0;
        double interfaceSeconds = 0.0;
        double finishSeconds = 0.0;
        int64_t frames = 0;
    };
    const Timing& timing() const { return timing_; }
    /// Wait for the GPU after each draw so that drawSeconds holds the whole cost of a frame (benchmarks).
    void setFinishEachFrame(bool finish) { finishEachFrame_ = finish; }

    SceneRenderer& sceneRenderer() { return *scene_; }
    UiRenderer& uiRenderer() { return *ui_; }

private:
    struct Sdl;
    explicit Frontend(const FrontendOptions& options);
    bool createWindow(std::string& error);
    bool createFramebuffer(std::string& error);
    void pollEvents();
    /// While the simulated network shows an advert or the social login's consent dialog, pointer and key events
    /// go to it, not to the game.
    bool overlayTakes(const SDL_Event& event);
    void updateSizes();
    void present();
    /// draw() with the time of its two halves added to timing_.
    void drawTimed();
    void drawInterface();

    FrontendOptions options_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<WorldMarksRenderer> marks_;
    World* world_ = nullptr;
    Console* console_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint32_t framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    bool open_ = true;
    bool finishEachFrame_ = false;
    uint64_t lastCounter_ = 0;
    Timing timing_;
};

}  // namespace engine
