/*
 * Translates SDL events into calls on the engine's Input: keys, mouse buttons, wheel, pointer
 * position and touches. The event loop's entry is handle, which picks a handler by event type and
 * reports whether the type is one it deals with. Window pixels and SDL's 0..1 finger coordinates
 * both become positions in a 1280 by 720 space with its origin at the bottom left. Controllers are
 * turned into key presses through a table of held slots, so Input hears only changes. Fingers, the
 * left mouse button and controller keys are remembered between events, which lets releaseAll end
 * them without waiting for SDL.
 */
#include "frontend/SdlInput.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Positions are scaled to this size whatever the window's shape; x and y scale separately, so
// nothing is letterboxed.
constexpr Vec2 kReference{1280.0f, 720.0f};
// A stick counts as a key press past this deflection and lets go below the smaller one, so that a thumb
// resting near the edge does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 12000;
// Triggers have this single threshold for both press and release: 12000 is still up, 12001 is
// down.
constexpr int kTriggerPress = 12000;

// Controller key slots.
enum PadKey : int { PadW, PadA, PadS, PadD, PadLeft, PadRight, PadUp, PadDown, PadSpace, PadF, PadZ, PadEscape };
// Indexed by PadKey, so the order must match the enum. PadEscape must stay the last enumerator,
// because the loops that release every slot run up to it.
constexpr std::string_view kPadKeyNames[] = {"W", "A", "S", "D", "Left", "Right", "Up", "Down", "Space", "F", "Z", "Escape"};

// Returns -1 for any other button, which handleMouseButton takes as a sign to ignore the event.
int engineButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Sizes are held to at least 1 because toReference divides by them; a minimised window may report
// 0.
void SdlInput::setWindowSize(int width, int height) {
    windowSize_ = Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

// Flips y, as SDL counts window rows from the top. In a 640 by 360 window, the pixel (320, 90)
// becomes (640, 540).
Vec2 SdlInput::toReference(float x, float y) const {
    return {x / windowSize_.x * kReference.x, (1.0f - y / windowSize_.y) * kReference.y};
}

// True means the event type belongs to input, even when the event itself was dropped, such as a
// mouse copy of a touch or a key repeat.
bool SdlInput::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key, input); return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger, input); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as touches; SDL's copies of them as mouse events would press twice.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                handleMouseButton(event.button, input);
            }
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // SDL marks a flipped wheel (natural scrolling) instead of correcting it, so the
                // sign is turned back here.
                input.mouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                  : event.wheel.preciseY);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                handleMouseMotion(event.motion, input);
            }
            return true;
        // For an added device, which is a device index; for a removed one it is a joystick
        // instance id, hence the different lookup below.
        case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    // The erase has invalidated the iterator, so the loop must not go on.
                    break;
                }
            }
            // A controller that is gone sends no button releases, so its keys would stay down.
            // Slots don't record which controller pressed them, so all are let go.
            for (int slot = 0; slot <= PadEscape; ++slot) {
                holdKey(slot, kPadKeyNames[slot], false, input);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: handleControllerAxis(event.caxis, input); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handleControllerButton(event.cbutton, input); return true;
        default: return false;
    }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& key, Input& input) {
    if (key.repeat != 0) {
        return;  // the engine holds a key itself; repeats would read as fresh presses
    }
    const char* name = SDL_GetKeyName(key.keysym.sym);
    // SDL gives an empty name for keys it has no name for.
    if (name == nullptr || *name == '\0') {
        return;
    }
    if (key.type == SDL_KEYDOWN) {
        input.keyDown(name);
    } else {
        input.keyUp(name);
    }
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& finger, Input& input) {
    // SDL gives fingers 0..1 across the touch surface, origin top-left.
    const Vec2 at(finger.x * kReference.x, (1.0f - finger.y) * kReference.y);
    // Lifted fingers stay in the list with id -1 and their old SDL id, so the id test keeps a
    // stale entry from matching.
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.id >= 0 && f.sdl == finger.fingerId; });
    if (finger.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
            // The lowest free id, as phones number their fingers.
            int id = 0;
            // With fingers 0 and 1 down, lifting 0 and touching again gives 0, not 2.
            while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) {
                ++id;
            }
            // Entries of lifted fingers are reused, so the list grows no longer than the most
            // fingers held at once.
            auto slot = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id < 0; });
            if (slot == fingers_.end()) {
                fingers_.push_back({});
                // push_back may move the storage, so the iterator is taken afresh.
                slot = fingers_.end() - 1;
            }
            *slot = {finger.fingerId, id, at};
            input.touch(id, TouchPhase::Began, at);
        }
        return;
    }
    if (it == fingers_.end()) {
        return;  // a finger that went down before the window had focus
    }
    it->position = at;
    if (finger.type == SDL_FINGERMOTION) {
        input.touch(it->id, TouchPhase::Moved, at);
        return;
    }
    input.touch(it->id, TouchPhase::Ended, at);
    it->id = -1;
}

void SdlInput::handleMouseButton(const SDL_MouseButtonEvent& button, Input& input) {
    const int b = engineButton(button.button);
    if (b < 0) {
        return;
    }
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 at = toReference(static_cast<float>(button.x), static_cast<float>(button.y));
    // The position goes first, so that Input has the click's place when the button changes.
    input.setMousePosition(at);
    input.mouseButton(b, down);
    // Only the left button doubles as a finger. The second test drops a release whose touch
    // releaseAll has already cancelled, so a touch is not ended twice.
    if (b != 0 || down == mouseFingerDown_) {
        return;
    }
    mouseFingerDown_ = down;
    input.touch(kMouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, at);
}

void SdlInput::handleMouseMotion(const SDL_MouseMotionEvent& motion, Input& input) {
    const Vec2 at = toReference(static_cast<float>(motion.x), static_cast<float>(motion.y));
    input.setMousePosition(at);
    if (mouseFingerDown_) {
        input.touch(kMouseFingerId, TouchPhase::Moved, at);
    }
}

// Passes on changes only: a stick sends a stream of axis events, and without this check each would
// repeat the key press.
void SdlInput::holdKey(int slot, std::string_view key, bool down, Input& input) {
    bool& held = padKeys_[static_cast<size_t>(slot)];
    if (held == down) {
        return;
    }
    held = down;
    if (down) {
        input.keyDown(key);
    } else {
        input.keyUp(key);
    }
}

void SdlInput::handleControllerAxis(const SDL_ControllerAxisEvent& axis, Input& input) {
    const int v = axis.value;
    // Past the press threshold a direction goes down; it lets go only below the release one.
    auto stick = [&](int negative, int positive) {
        const bool negHeld = padKeys_[static_cast<size_t>(negative)];
        const bool posHeld = padKeys_[static_cast<size_t>(positive)];
        // Going right, 17000 presses the positive key, 13000 keeps it held and 11000 lets it go. A
        // jump from -20000 to 20000 releases the negative key before pressing the positive one.
        holdKey(negative, kPadKeyNames[negative], negHeld ? v < -kStickRelease : v < -kStickPress, input);
        holdKey(positive, kPadKeyNames[positive], posHeld ? v > kStickRelease : v > kStickPress, input);
    };
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stick(PadA, PadD); break;
        case SDL_CONTROLLER_AXIS_LEFTY: stick(PadW, PadS); break;  // SDL's sticks read down as positive
        case SDL_CONTROLLER_AXIS_RIGHTX: stick(PadLeft, PadRight); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: stick(PadUp, PadDown); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: holdKey(PadF, "F", v > kTriggerPress, input); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: holdKey(PadZ, "Z", v > kTriggerPress, input); break;
        default: break;
    }
}

void SdlInput::handleControllerButton(const SDL_ControllerButtonEvent& button, Input& input) {
    const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A: holdKey(PadSpace, "Space", down, input); break;
        case SDL_CONTROLLER_BUTTON_B:
        // B and Back share one slot, so pressing the second while the first is held sends no new
        // press.
        case SDL_CONTROLLER_BUTTON_BACK: holdKey(PadEscape, "Escape", down, input); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: holdKey(PadLeft, "Left", down, input); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: holdKey(PadRight, "Right", down, input); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: holdKey(PadUp, "Up", down, input); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: holdKey(PadDown, "Down", down, input); break;
        default: break;
    }
}

void SdlInput::openController(int deviceIndex) {
    // SDL returns null when it can't open the device; only opened controllers enter the list, and
    // each is closed on removal or in closeControllers.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(pad);
    }
}

void SdlInput::closeControllers() {
    for (SDL_GameController* pad : controllers_) {
        SDL_GameControllerClose(pad);
    }
    controllers_.clear();
}

// Held touches end as Canceled rather than Ended, so that Input can tell an interruption from a
// finger lifting. State is cleared along the way, so a second call sends nothing more.
void SdlInput::releaseAll(Input& input) {
    for (int slot = 0; slot <= PadEscape; ++slot) {
        holdKey(slot, kPadKeyNames[slot], false, input);
    }
    for (Finger& f : fingers_) {
        if (f.id >= 0) {
            // Uses the last position stored for the finger, as there is no event here to supply
            // one.
            input.touch(f.id, TouchPhase::Canceled, f.position);
            f.id = -1;
        }
    }
    if (mouseFingerDown_) {
        mouseFingerDown_ = false;
        input.mouseButton(0, false);
        input.touch(kMouseFingerId, TouchPhase::Canceled, input.mousePosition());
    }
}

}  // namespace engine
