/*
 * Turns the main camera from finger drags and hands the resulting angles to the level. Each frame
 * the wanted rotation is published first, then the field of view is eased, each touch is either
 * left to a control or added to the rotation, and the shown rotation is smoothed towards the
 * result. start() has to pick the level's rotation before beginLook(), because the challenge
 * rotation set afterwards is meant to be reached by a visible swing.
 */
#include "game/player/CameraControllesAssaults.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/common/ByName.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Checkslidervalue.h"
#include "game/menu/LevelselectionPage.h"

namespace game {

engine::Ref<CameraControllesAssaults> CameraControllesAssaults::myScript;
bool CameraControllesAssaults::Ignorenow = false;
// Static, so the value outlives one camera: awake() resets Ignorenow but leaves this as it was
// last written.
float CameraControllesAssaults::_targetFieldOfView = 60.0f;
float CameraControllesAssaults::speed = 20.0f;
int32_t CameraControllesAssaults::CamerafingerId = -1;

namespace {

// Touch positions and movements are given on the 1280x720 reference screen.
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;
constexpr float kTutorialDragPixels = 10.0f;

// Matches on part of the object's name, so renaming a joystick or zoom slider object would make
// drags on it turn the camera.
bool isControlName(const std::string& name) {
    return name.find("Joystick") != std::string::npos || name.find("Zoomslider") != std::string::npos;
}

}  // namespace

void CameraControllesAssaults::awake() {
    Ignorenow = false;
    myScript = this;
}

// Levels count from 1 and the list from 0, so level 1 reads entry 0 and level 5 reads entry 4.
// With no level handler, or a level below 1, the configured rotation stays as well.
void CameraControllesAssaults::readStartRotation() {
    const Levelshandler* levels = Levelshandler::Obj.get();
    if (levels == nullptr) {
        return;
    }
    const std::vector<engine::Vec2>& entries = levels->CameraRotationValuesList;
    const int32_t level = LevelselectionPage::CurrentLevel;
    if (level < 1 || level > static_cast<int32_t>(entries.size())) {
        return;  // a level past the list keeps the configured rotation
    }
    rotationX = entries[static_cast<size_t>(level - 1)].x;
    rotationY = entries[static_cast<size_t>(level - 1)].y;
}

void CameraControllesAssaults::start() {
    engine::Log::info("rotation X={}::rotationY={}::CurrentLevel={}", rotationX, rotationY,
                      LevelselectionPage::CurrentLevel);
    readStartRotation();
    tempRotationX = rotationX;
    tempRotationY = rotationY;
    beginLook();
    _Tutorialref = byname::published("Tutorial.Obj");
    _Controlstutorialref = byname::published("Controlstutorial.Obj");

    const int32_t index = LevelselectionPage::CurrentLevel - 1;
    // Both lists are empty unless configured, and each is checked on its own because they may
    // differ in length. Level 3 needs at least three entries in both; otherwise the start rotation
    // stands.
    if (UIcontrol::isChallengeMode && index >= 0 && index < static_cast<int32_t>(Cam_X_RotationVal.size()) &&
        index < static_cast<int32_t>(Cam_Y_RotationVal.size())) {
        // Only the wanted rotation moves: the shown one swings there.
        rotationX = Cam_X_RotationVal[static_cast<size_t>(index)];
        rotationY = Cam_Y_RotationVal[static_cast<size_t>(index)];
        engine::Log::info("UIcontrol.Levelselected:=={}", LevelselectionPage::CurrentLevel);
        engine::Log::info("rotationX:=={}:=rotationY:={}", rotationX, rotationY);
    }
}

void CameraControllesAssaults::publishAngle() const {
    if (Levelshandler* levels = Levelshandler::Obj.get()) {
        levels->MainPlayerCameraAngle = engine::Vec3(rotationX, rotationY, 0.0f);
    }
}

void CameraControllesAssaults::update() {
    // Published ahead of the pause check, so the level goes on receiving an angle while time is
    // stopped or the look is suspended. It is therefore the rotation from before this frame's
    // drags.
    publishAngle();
    if (engine::Time::scale() == 0.0f || Ignorenow) {
        return;
    }
    SetFieldOfView();
    if (const engine::Input* input = engine::Input::current()) {
        const int count = input->touchCount();
        for (int i = 0; i < count; ++i) {
            look(input->getTouch(i), count);
        }
    }
    smooth();
}

bool CameraControllesAssaults::onControl(engine::Vec2 position) {
    const engine::UiSystem* ui = engine::UiSystem::current();
    if (ui == nullptr) {
        return false;
    }
    ui->raycast(ui->screenFromInput(position), hits_);
    return std::any_of(hits_.begin(), hits_.end(),
                       [](const engine::GameObject* o) { return o != nullptr && isControlName(o->name()); });
}

void CameraControllesAssaults::look(const engine::Touch& touch, int touchCount) {
    // Moved and Stationary count as well as Began, so a look finger that slides onto a control
    // stops turning the view from then on.
    const bool down = touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
                      touch.phase == engine::TouchPhase::Stationary;
    // A finger that lands on the joystick or the zoom slider stays theirs until it lifts, wherever it slides.
    if (down && onControl(touch.position)) {
        Ignorevalue = touch.fingerId;
    }
    if (touch.fingerId != Ignorevalue) {
        screenSize = std::max(kReferenceWidth, kReferenceHeight);
        touchDeltaPosition = touch.deltaPosition;
        touchDeltaPercentage = touchDeltaPosition / screenSize;
        const float fingers = static_cast<float>(touchCount) / 1.15f;
        const int32_t steps = static_cast<int32_t>(Sensitivityvalues.size());
        // The upper bound is held at 0 for an empty list, since std::clamp needs its bounds in
        // order; the sensitivity is then 0 and drags turn nothing.
        const int32_t step = std::clamp<int32_t>(Checkslidervalue::Sensitivityvalue, 0, std::max(steps - 1, 0));
        const float sensitivity = steps == 0 ? 0.0f : static_cast<float>(Sensitivityvalues[static_cast<size_t>(step)]);
        // With the default list at step 0 (200), a field of view of 60 gives zoom 1.5. One finger
        // moving 64 pixels sideways covers 64 / 1280 = 0.05 of the screen, so yaw grows by 1.5 *
        // 0.05 * 0.87 * 200, about 13 degrees.
        const float zoom = _targetFieldOfView / 40.0f;
        rotationX += zoom * touchDeltaPercentage.x * fingers * sensitivity;
        rotationY += touchDeltaPercentage.y * zoom * fingers * sensitivity;
    } else if (Ignorevalue >= 0 &&
               (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
        Ignorevalue = -1;
    }
    // Both pitch limits move up with the field of view: at 60 the lower one gains 1.5 degrees and
    // the upper one 3, at 20 only 0.5 and 1.
    rotationY = engine::math::clamp(rotationY, _minYAngle + _targetFieldOfView / 40.0f,
                                    _maxYAngle + _targetFieldOfView / 20.0f);
    tutorialDrag(touch);
}

void CameraControllesAssaults::tutorialDrag(const engine::Touch& touch) {
    const auto draggedFar = [&] {
        return engine::math::length(engine::Vec3(touch.deltaPosition - Firstposition, 0.0f)) > kTutorialDragPixels;
    };
    int32_t step = -1;
    // The read must succeed before `step` is compared, so a missing field does not pass as step 0.
    // Writing 1 below ends this branch for later drags.
    if (engine::Component* t = _Tutorialref.get(); t != nullptr && byname::readInt(*t, "count", step) && step == 0) {
        if (touch.phase == engine::TouchPhase::Began) {
            Firstposition = touch.deltaPosition;
        } else if (touch.phase == engine::TouchPhase::Moved && draggedFar()) {
            byname::write(*t, "count", engine::Value(int32_t{1}));
            byname::call(*t, "Enabletexts", {engine::Value(int32_t{1})});
        }
    }
    if (engine::Component* c = _Controlstutorialref.get();
        c != nullptr && byname::readInt(*c, "Count", step) && step == 0) {
        if (touch.phase == engine::TouchPhase::Began) {
            Firstposition = touch.deltaPosition;
        } else if (touch.phase == engine::TouchPhase::Moved && draggedFar()) {
            byname::call(*c, "ShowJoystick");
        }
    }
}

void CameraControllesAssaults::ZoomCamera() {
    // Leaving zoom puts the target back to 40; entering it changes only the flag, and the target
    // stays with whoever writes it, such as the rifle in hand.
    zoomMode = !zoomMode;
    if (!zoomMode) {
        _targetFieldOfView = 40.0f;
    }
}

void CameraControllesAssaults::registerType() {
    engine::Registry::instance()
        .define<CameraControllesAssaults>("CameraControllesAssaults")
        .base<LookCamera>()
        .field("tempRotationX", &CameraControllesAssaults::tempRotationX)
        .field("tempRotationY", &CameraControllesAssaults::tempRotationY)
        .field("Sensitivityvalues", &CameraControllesAssaults::Sensitivityvalues)
        .field("Cam_X_RotationVal", &CameraControllesAssaults::Cam_X_RotationVal)
        .field("Cam_Y_RotationVal", &CameraControllesAssaults::Cam_Y_RotationVal)
        .field("screenSize", &CameraControllesAssaults::screenSize)
        .field("touchDeltaPosition", &CameraControllesAssaults::touchDeltaPosition)
        .field("touchDeltaPercentage", &CameraControllesAssaults::touchDeltaPercentage)
        .field("Ignorevalue", &CameraControllesAssaults::Ignorevalue)
        .field("Firstposition", &CameraControllesAssaults::Firstposition)
        .field("checkmagnitude", &CameraControllesAssaults::checkmagnitude)
        .staticField("myScript", &myScript)
        .staticField("Ignorenow", &Ignorenow)
        .staticField("_targetFieldOfView", &_targetFieldOfView)
        .staticField("speed", &speed)
        .staticField("CamerafingerId", &CamerafingerId);
}

}  // namespace game
