/*
 * Runs the game in an SDL window or an offscreen framebuffer. open brings up the window, the GL
 * context and the renderers in order; attach then connects a world and an optional console. From
 * there each frame polls events, steps the world, draws it and presents the result. Events pass
 * the window's own keys first, then the overlays, and what is left goes to the world's Input. The
 * drawn size in width_ and height_ is shared by drawing, overlay hit tests and pixel reading, and
 * updateSizes keeps it current. The destructor undoes whatever part of this came up.
 */
#include "frontend/Frontend.h"

#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/MixerAudio.h"
#include "engine/nav/NavSystem.h"
#include "frontend/SceneRenderer.h"
#include "frontend/WorldMarksRenderer.h"
#include "frontend/SdlInput.h"
#include "frontend/UiRenderer.h"
#include "frontend/AdvertOverlay.h"
#include "frontend/ConsentOverlay.h"

namespace engine {
namespace {

// A variable that is set but empty counts as not set.
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

// Holds the SDL handles out of the header. The destructor reads window, context and videoUp to
// learn how far createWindow got, so each must be set as soon as its stage succeeds.
struct Frontend::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInput input;
    bool videoUp = false;
    // Stays true when sound is off or no mixer opens.
    bool silent = true;
};

bool Frontend::displayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

Frontend::Frontend(const FrontendOptions& options) : options_(options), sdl_(std::make_unique<Sdl>()) {}

// Any failing stage returns null with its reason in error, and the half-built frontend's
// destructor releases what was already made.
std::unique_ptr<Frontend> Frontend::open(const FrontendOptions& options, std::string& error) {
    if (!displayNamed()) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<Frontend> frontend(new Frontend(options));
    if (!frontend->createWindow(error)) {
        return nullptr;
    }
    frontend->scene_ = std::make_unique<SceneRenderer>();
    frontend->ui_ = std::make_unique<UiRenderer>();
    // Both need the GL context that createWindow has just made.
    if (!frontend->scene_->init(error) || !frontend->ui_->init(RIDGESHOT_FONT_FILE, error)) {
        return nullptr;
    }
    // The marks draw with the interface renderer's text, so that renderer must be up first and
    // must outlive them.
    frontend->marks_ = std::make_unique<WorldMarksRenderer>(frontend->ui_->text());
    if (!frontend->marks_->init(error)) {
        return nullptr;
    }
    frontend->scene_->setWorldMarks(frontend->marks_.get());
    if (options.offscreen && !frontend->createFramebuffer(error)) {
        return nullptr;
    }
    frontend->updateSizes();
    return frontend;
}

bool Frontend::createWindow(std::string& error) {
    // The mouse is a finger of our own making (SdlInput); SDL's would press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // On failure videoUp stays false and the destructor leaves SDL_Quit out.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    sdl_->videoUp = true;
    // Controllers are optional: without them the game still runs, so this is logged and not
    // returned as an error.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::info("input: no game controller support ({})", SDL_GetError());
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.offscreen) {
        // A GL context needs a window even when the picture goes to a framebuffer.
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | (options_.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    }
    sdl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options_.width, options_.height, flags);
    if (sdl_->window == nullptr) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (sdl_->context == nullptr) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // epoxy packs the version as ten times the major number plus the minor: 3.1 arrives as 31,
    // fails the test and is printed as "3.1".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; the driver gives " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // A driver may refuse vsync; the game then runs without it.
    if (options_.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Log::info("window: no vsync ({})", SDL_GetError());
    } else if (!options_.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    Log::info("window: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    IMG_Init(IMG_INIT_PNG);
    return true;
}

// The buffers get their size once, from the options. That holds because updateSizes reports the
// same fixed size when offscreen and toggleFullscreen does nothing there.
bool Frontend::createFramebuffer(std::string& error) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, options_.width, options_.height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, options_.width, options_.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

// Runs after a failed open too, so every step checks that its part exists. The world and console
// are used here and must still be alive.
Frontend::~Frontend() {
    if (world_ != nullptr) {
        // SDL_mixer goes down with SDL; the world, which outlives us, falls back to silence.
        if (auto* audio = world_->system<AudioSystem>()) {
            audio->setBackend(std::make_unique<HeadlessAudioBackend>());
        }
    }
    if (console_ != nullptr) {
        // The command added by attach captured this frontend. The console lives on, so the name is
        // registered again with a handler that needs no frontend.
        console_->addCommand("screenshot", "screenshot FILE.png",
                             [](CommandContext& ctx) { return ctx.fail("no renderer is running"); });
    }
    if (sdl_->context != nullptr) {
        // GL objects must go while their context lives. The scene holds a pointer to the marks,
        // and the marks use the interface renderer's text, hence this order.
        scene_.reset();
        marks_.reset();
        ui_.reset();
        // In a windowed run these names are 0, which GL ignores when deleting.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteRenderbuffers(1, &depthBuffer_);
        SDL_GL_DeleteContext(sdl_->context);
    }
    if (sdl_->window != nullptr) {
        SDL_DestroyWindow(sdl_->window);
    }
    if (sdl_->videoUp) {
        // Controllers must be closed before SDL_Quit takes their subsystem down.
        sdl_->input.closeControllers();
        IMG_Quit();
        SDL_Quit();
    }
}

// Sound is optional here: if the mixer cannot open, the world keeps the backend it had and the
// game goes on.
void Frontend::attach(World& world, Console* console) {
    world_ = &world;
    console_ = console;
    if (options_.sound) {
        if (auto* audio = world.system<AudioSystem>()) {
            std::string error;
            if (auto mixer = MixerAudio::open(error)) {
                sdl_->silent = mixer->silent();
                audio->setBackend(std::move(mixer));
            } else {
                Log::info("audio: {}; running silent", error);
            }
        }
    }
    // open already called this, but with no world; the UiSystem learns the screen size now.
    updateSizes();
    if (auto* platform = platform::Platform::of(world)) {
        ui_->setPictures(&platform->pictures());
    }
    if (console != nullptr) {
        // The handler keeps a pointer to this frontend, which is why the destructor replaces the
        // command.
        console->addCommand("screenshot", "screenshot FILE.png", [this](CommandContext& ctx) {
            if (!ctx.requireArgs(1, 1)) {
                return false;
            }
            std::string error;
            if (!screenshot(ctx.arg(0).text, error)) {
                return ctx.fail(error);
            }
            ctx.out() << "screenshot " << ctx.arg(0).text << " (" << width_ << "x" << height_ << ")\n";
            return true;
        });
    }
    // Without this the first frame's measured time would reach back to whenever the counter was
    // last set.
    lastCounter_ = SDL_GetPerformanceCounter();
}

bool Frontend::audioSilent() const { return sdl_->silent; }

// Two sizes matter on high-density screens: a window of 1280 x 720 may have 2560 x 1440 pixels to
// draw. Input gets the window size, in which SDL reports the mouse; the interface and the
// renderers get the drawn size.
void Frontend::updateSizes() {
    int logicalW = options_.width, logicalH = options_.height;
    if (options_.offscreen) {
        width_ = options_.width;
        height_ = options_.height;
    } else {
        SDL_GetWindowSize(sdl_->window, &logicalW, &logicalH);
        SDL_GL_GetDrawableSize(sdl_->window, &width_, &height_);
    }
    sdl_->input.setWindowSize(logicalW, logicalH);
    if (world_ != nullptr) {
        if (auto* ui = world_->system<UiSystem>()) {
            ui->setScreenSize(static_cast<float>(width_), static_cast<float>(height_));
        }
    }
}

void Frontend::toggleFullscreen() {
    if (options_.offscreen) {
        return;
    }
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this is true in
    // either full-screen mode.
    const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(sdl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Sizes are refreshed at once, without waiting for the window's size event.
    updateSizes();
}

void Frontend::setFullscreen(bool on) {
    const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Asking for the state the window is already in changes nothing.
    if (full != on) {
        toggleFullscreen();
    }
}

void Frontend::setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::info("clipboard: {}", SDL_GetError());
    }
}

// In the switch, continue ends an event's handling, while break passes it on to the overlays and
// then to the input. Without a world, the window's own events are still handled.
void Frontend::pollEvents() {
    Input* input = world_ != nullptr ? world_->system<Input>() : nullptr;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT: open_ = false; continue;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updateSizes();
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input != nullptr) {
                    // Once focus is gone, the release of a held key may go to another window, and
                    // the game would see it as held for good.
                    sdl_->input.releaseAll(*input);
                }
                continue;
            case SDL_KEYDOWN:
                // Held keys send repeats; testing for 0 makes one press toggle once. Since this
                // comes before the overlays, F11 and F3 work while a dialog or advert shows.
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                    toggleFullscreen();
                    continue;
                }
                if (event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
                    toggleNavDebug();
                    continue;
                }
                break;
            default: break;
        }
        // Overlays are asked first, so an event they take never reaches the game's input.
        if (world_ != nullptr && overlayTakes(event)) {
            continue;
        }
        if (input != nullptr) {
            sdl_->input.handle(event, *input);
        }
    }
}

namespace {

// Where a press or touch landed, in the drawn frame's pixels (origin bottom-left), for a `w` x `h` frame.
Vec2 pressPixel(const SDL_Event& event, SDL_Window* window, float w, float h) {
    // Expects a mouse press or a finger press. With a 1280 x 720 window drawn at 2560 x 1440, a
    // click at (100, 50) from the top left becomes (200, 1340) from the bottom left.
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // Window pixels to the drawn frame's.
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window, &windowW, &windowH);
        // A window size of 0 would divide by zero, so the scale falls back to 1.
        const float sx = windowW > 0 ? w / static_cast<float>(windowW) : 1.0f;
        const float sy = windowH > 0 ? h / static_cast<float>(windowH) : 1.0f;
        return Vec2(static_cast<float>(event.button.x) * sx, h - static_cast<float>(event.button.y) * sy);
    }
    // SDL gives touches as fractions of the window with y downwards, so a touch at (0.25, 0.1)
    // lands at a quarter of the width and nine tenths of the height.
    return Vec2(event.tfinger.x * w, (1.0f - event.tfinger.y) * h);
}

}  // namespace

// Needs a world; pollEvents checks that first. True means the event stops here.
bool Frontend::overlayTakes(const SDL_Event& event) {
    // The consent dialog sits above an advert; each answers its own presses and the back key.
    const bool consent = ConsentOverlay::showing(*world_);
    if (!consent && AdvertOverlay::showing(*world_) == nullptr) {
        return false;
    }
    // The same size that drawInterface hands the overlays, so a press is tested against the
    // buttons as drawn.
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: {
            const Vec2 pixel = pressPixel(event, sdl_->window, w, h);
            return consent ? ConsentOverlay::press(*world_, pixel, w, h) : AdvertOverlay::press(*world_, pixel, w, h);
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym != SDLK_ESCAPE) {
                // Other keys are swallowed without effect.
                return true;
            }
            // The overlay's answer decides whether Escape goes on to the game.
            return consent ? ConsentOverlay::back(*world_) : AdvertOverlay::back(*world_);
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYUP: return true;  // the game under the overlay hears nothing
        // Other events, such as those of controllers, still go on to the input.
        default: return false;
    }
}

void Frontend::toggleNavDebug() {
    if (NavSystem* nav = world_ != nullptr ? world_->system<NavSystem>() : nullptr) {
        nav->showDebug = !nav->showDebug;
    }
}

void Frontend::draw() {
    // framebuffer_ is 0 in a windowed run, which binds the window's own buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (world_ == nullptr) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    scene_->draw(*world_, width_, height_);
    drawInterface();
}

// Repeats the steps of draw with clock readings between them, so a step added to one belongs in
// the other. A frame without a world adds nothing to the scene and interface times.
void Frontend::drawTimed() {
    if (world_ == nullptr) {
        draw();
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t start = SDL_GetPerformanceCounter();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    scene_->draw(*world_, width_, height_);
    const uint64_t scene = SDL_GetPerformanceCounter();
    drawInterface();
    const uint64_t end = SDL_GetPerformanceCounter();
    timing_.sceneSeconds += static_cast<double>(scene - start) / frequency;
    timing_.interfaceSeconds += static_cast<double>(end - scene) / frequency;
}

void Frontend::drawInterface() {
    if (const auto* ui = world_->system<UiSystem>()) {
        ui_->draw(*ui, width_, height_);
    }
    // Order is depth: adverts cover the interface and the consent dialog covers both, matching the
    // order in which overlayTakes offers presses.
    AdvertOverlay::draw(*world_, *ui_, width_, height_);
    ConsentOverlay::draw(*world_, *ui_, width_, height_);
}

// drawTimed only submits GL work; with finishEachFrame_ set, the wait for it happens here and so
// counts in finishSeconds. Offscreen there is nothing to swap.
void Frontend::present() {
    if (finishEachFrame_) {
        glFinish();
    }
    if (!options_.offscreen) {
        SDL_GL_SwapWindow(sdl_->window);
    }
}

// Events come before the step, so the world sees this frame's input. A closed window returns at
// once, with no further step or drawing.
bool Frontend::frame() {
    pollEvents();
    if (!open_) {
        return false;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The whole time since the previous frame began, its drawing and presenting included, so game
    // time keeps up with the clock.
    const auto measured = static_cast<float>(static_cast<double>(now - lastCounter_) / frequency);
    lastCounter_ = now;
    if (world_ != nullptr) {
        const float seconds = options_.fixedFrameTime ? world_->frameTime() : measured;
        world_->step(seconds);
    }
    const uint64_t stepped = SDL_GetPerformanceCounter();
    drawTimed();
    const uint64_t submitted = SDL_GetPerformanceCounter();
    present();
    const uint64_t drawn = SDL_GetPerformanceCounter();
    // The parts overlap: finishSeconds lies inside drawSeconds, as do the scene and interface
    // times. A draw of 10 ms may be 4 of scene, 2 of interface and 4 of finish, so adding them all
    // up counts time twice. Polling events comes before the first reading and is in none of them.
    timing_.stepSeconds += static_cast<double>(stepped - now) / frequency;
    timing_.drawSeconds += static_cast<double>(drawn - stepped) / frequency;
    timing_.finishSeconds += static_cast<double>(drawn - submitted) / frequency;
    ++timing_.frames;
    if (timing_.frames == 1 && !options_.offscreen) {
        // The window's first events (its focus among them) are handled: from here a click is a click, where SDL
        // takes one that arrives with the focus for the click that focused the window and drops it.
        Log::info("window: first frame shown");
    }
    return true;
}

void Frontend::run(int64_t frames) {
    // Time spent between attach and run must not become one huge first step.
    lastCounter_ = SDL_GetPerformanceCounter();
    // A negative count never ends the loop, and 0 runs no frame.
    for (int64_t n = 0; frames < 0 || n < frames; ++n) {
        if (!frame()) {
            return;
        }
    }
}

// GL returns the bottom row first while pictures start at the top, so rows are copied in reverse:
// at height 720, output row 0 comes from row 719.
void Frontend::readPixels(std::vector<uint8_t>& rgba) {
    const auto rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // An offscreen run reads its own colour buffer, a windowed one the back buffer, where draw has
    // put the picture.
    glReadBuffer(framebuffer_ != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Rows must come without padding to match rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        std::copy_n(bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes, rowBytes,
                    rgba.data() + static_cast<size_t>(y) * rowBytes);
    }
    // The interface blends into the colour but leaves alpha as it finds it; a picture is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}

// Draws the world anew without stepping it, so a screenshot does not advance the game.
bool Frontend::screenshot(const std::filesystem::path& file, std::string& error) {
    if (world_ != nullptr) {
        if (auto* ui = world_->system<UiSystem>()) {
            ui->layout();  // a console command may have changed the interface since the frame's layout
        }
    }
    // Nothing swaps between this draw and the read, so the back buffer still holds this picture.
    draw();
    std::vector<uint8_t> rgba;
    readPixels(rgba);
    // The surface borrows rgba's memory and does not copy it, so the vector must stay alive and
    // unresized until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    const int saved = IMG_SavePNG(surface, file.c_str());
    // Freed before the result is checked, so that both ways out release it.
    SDL_FreeSurface(surface);
    if (saved != 0) {
        error = "screenshot: cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
