/*
 * Turns key, touch, mouse and wheel events fed between frames into state that game code polls. The
 * feeding calls only append to pending_; beginFrame clears the last frame's edges, hands the due
 * events to apply in arrival order, and eases the two axes last because they depend on the held
 * keys. The query methods change nothing, so their answers hold until the next beginFrame. Key
 * names are lowercased both when queued and when looked up, which makes comparisons ignore case.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Taking unsigned char keeps std::tolower defined for bytes above 127, which a signed char would
// pass as negative values.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// In axis units per second: at 60 frames a second the step is 0.05, so going from 0 to 1 takes
// about 20 frames.
constexpr float kAxisSensitivity = 3.0f;

}  // namespace

Input* Input::current() {
    World* w = World::current();
    return w ? w->system<Input>() : nullptr;
}

// Only `key` is lowercased here, so the names in `set` must already be lowercase.
bool Input::contains(const std::vector<std::string>& set, std::string_view key) {
    const std::string k = lower(key);
    return std::find(set.begin(), set.end(), k) != set.end();
}

void Input::keyDown(std::string_view key) { pending_.push_back({Event::Kind::KeyDown, lower(key)}); }
void Input::keyUp(std::string_view key) { pending_.push_back({Event::Kind::KeyUp, lower(key)}); }

void Input::keyTap(std::string_view key) {
    pending_.push_back({Event::Kind::KeyDown, lower(key)});
    Event up{Event::Kind::KeyUp, lower(key)};
    // The next beginFrame applies the press and counts this down to 0; the one after that applies
    // the release.
    up.delayFrames = 1;
    pending_.push_back(up);
}

void Input::touch(int fingerId, TouchPhase phase, Vec2 position) {
    Event e{Event::Kind::Touch};
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    pending_.push_back(e);
}

void Input::mouseButton(int button, bool down) {
    Event e{down ? Event::Kind::MouseDown : Event::Kind::MouseUp};
    e.id = button;
    pending_.push_back(e);
}

void Input::setMousePosition(Vec2 position) {
    Event e{Event::Kind::MouseMove};
    e.position = position;
    pending_.push_back(e);
}

void Input::mouseWheel(float notches) {
    Event e{Event::Kind::Wheel};
    // The notches travel in position.y, where apply picks them up.
    e.position = Vec2(0.0f, notches);
    pending_.push_back(e);
}

void Input::apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::KeyDown:
            // A repeated press of a held key is ignored, so getKeyDown reports one edge per press.
            if (!contains(held_, e.key)) {
                held_.push_back(e.key);
                down_.push_back(e.key);
            }
            break;
        case Event::Kind::KeyUp:
            // A release without a matching press leaves no up edge.
            if (contains(held_, e.key)) {
                std::erase(held_, e.key);
                up_.push_back(e.key);
            }
            break;
        case Event::Kind::MouseDown:
        case Event::Kind::MouseUp:
            if (e.id >= 0 && e.id < 3) {
                const bool down = e.kind == Event::Kind::MouseDown;
                // Only a change of state sets an edge. A press and release in the same batch set
                // both flags for that frame and leave the button not held.
                if (mouseHeld_[e.id] != down) {
                    (down ? mouseDown_ : mouseUp_)[e.id] = true;
                }
                mouseHeld_[e.id] = down;
            }
            break;
        case Event::Kind::MouseMove: mousePosition_ = e.position; break;
        // Several wheel events in one frame add up: 1 and then 2 notches read as 3.
        case Event::Kind::Wheel: scroll_ += e.position.y; break;
        case Event::Kind::Touch: {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
            if (it == touches_.end()) {
                // An ended touch stays listed until the next beginFrame, so it too keeps a new
                // finger out until then.
                if (!multiTouchEnabled && !touches_.empty()) {
                    break;  // one finger at a time
                }
                touches_.push_back(Touch{e.id, e.position, Vec2(0.0f), TouchPhase::Began});
                break;
            }
            // Deltas accumulate over the batch: moves from x 10 to 14 and then to 20 give 10 for
            // the frame.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // A touch that began this frame reads as begun until the next frame, whatever else it did.
            if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                // A second Began for a finger already tracked from an earlier frame counts as a
                // move.
                it->phase = e.phase == TouchPhase::Began ? TouchPhase::Moved : e.phase;
            }
            break;
        }
    }
}

void Input::beginFrame(World& world) {
    appliedFrame_ = world.time().frameCount;
    // Edges last one frame; held_ and mouseHeld_ carry over until a release is applied.
    down_.clear();
    up_.clear();
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    scroll_ = 0.0f;
    // Touches that ended last frame are gone; the rest stand still until moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    // Apply what is due now, in order; a key released in the same batch as it was pressed still counts as down
    // for this frame and up for the next, so nothing is lost between frames.
    std::vector<Event> later;
    for (Event& e : pending_) {
        if (e.delayFrames > 0) {
            --e.delayFrames;
            later.push_back(std::move(e));
        } else if (e.kind == Event::Kind::KeyUp && contains(down_, e.key)) {
            later.push_back(std::move(e));
        } else {
            apply(e);
        }
    }
    // The deferred events keep their order and stand ahead of anything fed before the next frame.
    pending_ = std::move(later);

    // Unscaled time keeps the axes easing at the same rate when the game clock is slowed or
    // stopped.
    const float step = kAxisSensitivity * world.time().unscaledDeltaTime;
    auto ease = [step](float current, float target) {
        // With current at 0.4 and target -1, the value drops to 0 and moves on to -0.05 in the
        // same frame at a step of 0.05.
        if (target != 0.0f && current != 0.0f && (target > 0) != (current > 0)) {
            current = 0.0f;  // snap on reversal
        }
        return math::moveTowards(current, target, step);
    };
    horizontal_ = ease(horizontal_, keysValue("Horizontal"));
    vertical_ = ease(vertical_, keysValue("Vertical"));
}

bool Input::getKey(std::string_view key) const { return contains(held_, key); }
bool Input::getKeyDown(std::string_view key) const { return contains(down_, key); }
bool Input::getKeyUp(std::string_view key) const { return contains(up_, key); }

// Opposite keys cancel to 0, and two keys for one direction still give 1, not 2. An unknown axis
// name gives 0.
float Input::keysValue(std::string_view axis) const {
    const std::string a = lower(axis);
    float v = 0.0f;
    if (a == "horizontal") {
        v += (getKey("D") || getKey("Right")) ? 1.0f : 0.0f;
        v -= (getKey("A") || getKey("Left")) ? 1.0f : 0.0f;
    } else if (a == "vertical") {
        v += (getKey("W") || getKey("Up")) ? 1.0f : 0.0f;
        v -= (getKey("S") || getKey("Down")) ? 1.0f : 0.0f;
    }
    return v;
}

float Input::getAxisRaw(std::string_view axis) const { return keysValue(axis); }

float Input::getAxis(std::string_view axis) const {
    const std::string a = lower(axis);
    return a == "horizontal" ? horizontal_ : (a == "vertical" ? vertical_ : 0.0f);
}

bool Input::getButton(std::string_view button) const {
    const std::string b = lower(button);
    if (b == "fire1") {
        return getKey("Left Ctrl") || mouseHeld_[0];
    }
    return b == "jump" && getKey("Space");
}

// Either source makes an edge by itself: a mouse press counts even while Left Ctrl is already
// held.
bool Input::getButtonDown(std::string_view button) const {
    const std::string b = lower(button);
    if (b == "fire1") {
        return getKeyDown("Left Ctrl") || mouseDown_[0];
    }
    return b == "jump" && getKeyDown("Space");
}

// Releasing one source reports up even if the other still holds the button, so getButton can be
// true in the same frame.
bool Input::getButtonUp(std::string_view button) const {
    const std::string b = lower(button);
    if (b == "fire1") {
        return getKeyUp("Left Ctrl") || mouseUp_[0];
    }
    return b == "jump" && getKeyUp("Space");
}

// The range test comes before the indexing, so a button outside 0 to 2 reads as false.
bool Input::getMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
bool Input::getMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
bool Input::getMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }

}  // namespace engine
