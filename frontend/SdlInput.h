#pragma once
// SDL's events turned into the engine's Input: keys by the names SDL gives them ("W", "Space", "Left Ctrl"),
// touches with small finger ids on the 1280x720 reference screen (origin bottom-left), the mouse as the mouse and
// as one more finger while its left button is held, and a game controller mapped onto the same keys: left stick
// W/A/S/D, right stick and d-pad the arrow keys, A Space, right trigger F, left trigger Z, B and Back Escape.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL_events.h>

#include "engine/core/Math.h"

namespace engine {

class Input;

class SdlInput {
public:
    /// The finger id the mouse's left button presses with. It is the interface's own id for the left mouse button,
    /// so that one click seen both as a touch and as the mouse presses a button once.
    static constexpr int kMouseFingerId = -1;

    /// The window's size in the units of SDL's mouse coordinates (its logical size).
    void setWindowSize(int width, int height);
    /// Feeds one event to `input`. Returns true when the event was input (and so consumed).
    bool handle(const SDL_Event& event, Input& input);
    /// Releases every held key, touch and button (focus lost, controller gone).
    void releaseAll(Input& input);
    /// Closes the game controllers SDL opened for us; before SDL shuts down.
    void closeControllers();

    /// A window position in SDL's coordinates (origin top-left) on the reference screen.
    Vec2 toReference(float x, float y) const;

private:
    struct Finger {
        SDL_FingerID sdl = 0;
        int id = -1;  // -1: free slot
        Vec2 position{0.0f};
    };
    void handleKey(const SDL_KeyboardEvent& key, Input& input);
    void handleFinger(const SDL_TouchFingerEvent& finger, Input& input);
    void handleMouseButton(const SDL_MouseButtonEvent& button, Input& input);
    void handleMouseMotion(const SDL_MouseMotionEvent& motion, Input& input);
    void handleControllerAxis(const SDL_ControllerAxisEvent& axis, Input& input);
    void handleControllerButton(const SDL_ControllerButtonEvent& button, Input& input);
    void openController(int deviceIndex);
    /// Presses or releases a key that a controller holds, once per change.
    void holdKey(int slot, std::string_view key, bool down, Input& input);

    Vec2 windowSize_{1280.0f, 720.0f};
    std::vector<Finger> fingers_;
    std::vector<SDL_GameController*> controllers_;
    bool mouseFingerDown_ = false;
    std::array<bool, 16> padKeys_{};  // keys a controller holds, by slot
};

}  // namespace engine
