#pragma once
// Touches, mouse and keyboard as the game reads them. The frontend (or the console) feeds events between frames;
// they take effect at the start of the next frame, so that a key pressed "down" reads as down for exactly one
// frame and held until released.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // pixels of the 1280x720 reference screen, origin bottom-left
    Vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input final : public WorldSystem {
public:
    /// The input of the current world; null when it has none.
    static Input* current();

    // --- feeding ---
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    /// Down now, up one frame later.
    void keyTap(std::string_view key);
    void touch(int fingerId, TouchPhase phase, Vec2 position);
    void mouseButton(int button, bool down);
    void setMousePosition(Vec2 position);
    /// The mouse wheel turned by `notches` (positive away from the player, as SDL reports it).
    void mouseWheel(float notches);

    // --- reading ---
    /// Key names as SDL spells them, any case: "F", "Z", "Space", "Escape", "Left", "W".
    bool getKey(std::string_view key) const;
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;
    /// The back key (Escape on a desktop) went down this frame.
    bool backKeyDown() const { return getKeyDown("Escape"); }

    /// "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up): eased toward -1, 0 or 1 at 3 units a
    /// second, snapping to 0 when the direction reverses. getAxisRaw gives the keys' value directly.
    float getAxis(std::string_view axis) const;
    float getAxisRaw(std::string_view axis) const;
    /// "Fire1" (Left Ctrl or the left mouse button) and "Jump" (Space).
    bool getButton(std::string_view button) const;
    bool getButtonDown(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled = true;

    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    /// Wheel notches turned since the previous frame.
    float mouseScrollDelta() const { return scroll_; }

    void beginFrame(World& world) override;
    /// The frame count at the last beginFrame: systems that read input in stage 1 check it to know they run
    /// after this one and see this frame's events.
    int64_t appliedFrame() const { return appliedFrame_; }

private:
    struct Event {
        enum class Kind { KeyDown, KeyUp, Touch, MouseDown, MouseUp, MouseMove, Wheel } kind;
        std::string key;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{0.0f};
        int delayFrames = 0;  // applied after this many more frames
    };
    static bool contains(const std::vector<std::string>& set, std::string_view key);
    void apply(const Event& e);
    float keysValue(std::string_view axis) const;

    std::vector<Event> pending_;
    std::vector<std::string> held_, down_, up_;
    std::vector<Touch> touches_;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
    Vec2 mousePosition_{0.0f};
    float scroll_ = 0.0f;
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    int64_t appliedFrame_ = -1;
};

}  // namespace engine
