#include "game/bot/BotHands.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/Checkslidervalue.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/hud/UIcontrol.h"

namespace game::bot {

namespace {

// The look finger rests in the open sky above the crosshair, clear of every control, and starts again there when
// a long drag would carry it off the screen.
constexpr engine::Vec2 kFingerHome{640.0f, 470.0f};
constexpr float kFingerRoam = 120.0f;
constexpr float kLongestDrag = 60.0f;  // pixels in one frame
constexpr int kLookFinger = 7;  // and 8: the two take turns
// The look turns by fieldOfView/40 * drag/1280 * fingers/1.15 * sensitivity degrees (one finger here).
constexpr float kScreenSize = 1280.0f;
constexpr float kOneFinger = 1.0f / 1.15f;
constexpr float kStraightCone = 0.38f;  // sin of 22.5 degrees: beyond it the sideways key joins in

bool pointerAt(engine::World& world, const std::string& path, engine::PointerAction action) {
    engine::UiSystem* ui = world.system<engine::UiSystem>();
    return ui != nullptr && ui->pointerAtPath(path, action);
}

float degreesPerPixel(const CameraControllesAssaults& look) {
    const auto& steps = look.Sensitivityvalues;
    if (steps.empty()) {
        return 0.0f;
    }
    const auto step = static_cast<size_t>(
        std::clamp<int32_t>(Checkslidervalue::Sensitivityvalue, 0, static_cast<int32_t>(steps.size()) - 1));
    const float zoom = CameraControllesAssaults::_targetFieldOfView / 40.0f;
    return zoom * kOneFinger * static_cast<float>(steps[step]) / kScreenSize;
}

}  // namespace

void Hands::turn(engine::Vec2 degrees) {
    engine::Input* input = world_.system<engine::Input>();
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    const float rate = look != nullptr ? degreesPerPixel(*look) : 0.0f;
    if (input == nullptr || rate <= 0.0f) {
        return;
    }
    // A long turn takes a few frames of dragging, as a thumb's would.
    engine::Vec2 drag = degrees / rate;
    const float length = std::hypot(drag.x, drag.y);
    if (length > kLongestDrag) {
        drag *= kLongestDrag / length;
    }
    const engine::Vec2 next = finger_ + drag;
    // A finger that slid onto a control belongs to it until it lifts: lift it and put it down again at home.
    const bool taken = look->Ignorevalue == finger();
    if (!fingerDown_ || taken || std::abs(next.x - kFingerHome.x) > kFingerRoam ||
        std::abs(next.y - kFingerHome.y) > kFingerRoam) {
        if (fingerDown_) {
            input->touch(finger(), engine::TouchPhase::Ended, finger_);
        }
        // The next finger (the same one would slide all the way back): it reads as still for its first frame, and
        // the turn waits a frame.
        fingerId_ = fingerId_ == kLookFinger ? kLookFinger + 1 : kLookFinger;
        finger_ = kFingerHome;
        fingerDown_ = true;
        input->touch(finger(), engine::TouchPhase::Began, finger_);
        return;
    }
    finger_ = next;
    input->touch(finger(), engine::TouchPhase::Moved, finger_);
}

void Hands::key(const char* name, bool down) {
    if (engine::Input* input = world_.system<engine::Input>()) {
        down ? input->keyDown(name) : input->keyUp(name);
    }
}

void Hands::walk(const engine::Vec3& direction) {
    bool want[4] = {};
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    const engine::Vec3 flat(direction.x, 0.0f, direction.z);
    const float length = engine::math::length(flat);
    if (look != nullptr && length > 1e-3f) {
        // The player walks relative to the camera's heading.
        engine::Vec3 forward = look->transform().forward();
        forward.y = 0.0f;
        forward = engine::math::normalized(forward);
        const engine::Vec3 right(forward.z, 0.0f, -forward.x);
        const engine::Vec3 d = flat / length;
        const float ahead = engine::math::dot(d, forward);
        const float side = engine::math::dot(d, right);
        want[0] = ahead > kStraightCone;
        want[2] = ahead < -kStraightCone;
        want[3] = side > kStraightCone;
        want[1] = side < -kStraightCone;
    }
    static constexpr const char* kNames[4] = {"W", "A", "S", "D"};
    for (int i = 0; i < 4; ++i) {
        if (want[i] != keys_[i]) {
            key(kNames[i], want[i]);
            keys_[i] = want[i];
        }
    }
}

void Hands::holdFire(bool down) {
    if (down == fireHeld_) {
        return;
    }
    if (pointerAt(world_, kFire, down ? engine::PointerAction::Down : engine::PointerAction::Up) || !down) {
        fireHeld_ = down;
    }
}

void Hands::aim(bool wanted) {
    if (UIcontrol::Enablezoom != wanted) {
        press(kZoom);
    }
}

void Hands::changeRifle() { press(kChangeGun); }

void Hands::useMedicalKit() { press(kHealthPack); }

void Hands::jump() {
    holdFire(false);  // one pointer presses the buttons: it lets go of fire first
    if (pointerAt(world_, kJump, engine::PointerAction::Down)) {
        pointerAt(world_, kJump, engine::PointerAction::Up);
    }
}

bool Hands::press(const std::string& path) {
    holdFire(false);  // one pointer presses the buttons: it lets go of fire first
    return pointerAt(world_, path, engine::PointerAction::Click);
}

void Hands::releaseAll() {
    walk(engine::Vec3(0.0f));
    holdFire(false);
    if (fingerDown_) {
        if (engine::Input* input = world_.system<engine::Input>()) {
            input->touch(finger(), engine::TouchPhase::Ended, finger_);
        }
        fingerDown_ = false;
    }
}

}  // namespace game::bot
