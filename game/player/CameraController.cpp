/*
 * Turns mouse or finger drags into look angles, and a slider's height into a field of view. On
 * each frame that is not frozen the camera handles the zoom key, then works out its rotation from
 * the drag's distance to an anchor taken at the press, and smooths it. The slider stores its zoom
 * value and then calls the camera, which reads that value back. The two find each other through
 * static references set in `awake`, and each copes with the other being absent.
 */
#include "game/player/CameraController.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "game/state/GameVar.h"

namespace game {

engine::Ref<CameraController> CameraController::myScript;
float CameraController::_targetFieldOfView = 60.0f;
float CameraController::speed = 20.0f;
engine::Ref<ZoomScript> ZoomScript::myScript;

namespace {

// Drags are measured against this size: 1280 units across are 180 degrees and 720 units up are 90,
// before the zoom factor.
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;

}  // namespace

void CameraController::awake() { myScript = this; }

void CameraController::start() {
    beginLook();
}

void CameraController::update() {
    // The return comes before the key is read, so a zoom press during a frozen frame has no
    // effect.
    if (engine::Time::scale() == 0.0f || Ignorenow) {
        return;
    }
    SetFieldOfView();
    const engine::Input* input = engine::Input::current();
    if (input != nullptr && input->getKeyDown("Z")) {
        ZoomCamera();
    }
    // With any other control setting the look is neither turned nor smoothed here.
    if (GameVar::GameControlles == GameVar::kMouseControls) {
        mouseLook();
        smooth();
    } else if (GameVar::GameControlles == GameVar::kTouchControls) {
        touchLook();
        smooth();
    }
}

void CameraController::mouseLook() {
    const engine::Input* input = engine::Input::current();
    if (input == nullptr) {
        return;
    }
    if (input->getMouseButtonDown(0)) {
        firstPoint = input->mousePosition();
        // The angles at the press are kept, and each later frame adds the whole drag to them
        // instead of summing small steps, so bringing the pointer back to its start brings the
        // look back too.
        xTemp = rotationX;
        yTemp = rotationY;
    }
    if (!input->getMouseButton(0)) {
        return;
    }
    const engine::Vec2 delta = input->mousePosition() - firstPoint;
    // A narrower view turns more slowly: at a field of view of 60 the factor is 0.75, so a drag of
    // 128 units turns 18 * 0.75 = 13.5 degrees, and at 40 it turns 9.
    const float f = _targetFieldOfView / 80.0f;
    rotationX = engine::math::clamp(xTemp + delta.x * 180.0f / kReferenceWidth * f, _minXAngle + f, _maxXAngle + f);
    rotationY = engine::math::clamp(yTemp + delta.y * 90.0f / kReferenceHeight * f, _minYAngle + f, _maxYAngle + f);
}

void CameraController::touchLook() {
    const engine::Input* input = engine::Input::current();
    if (input == nullptr || input->touchCount() == 0) {
        return;
    }
    const engine::Touch& first = input->getTouch(0);
    // Only the touch at index 0 can take over the look, and only as it begins. Its id is
    // remembered, so other fingers, such as one on a button, do not turn the camera.
    if (first.phase == engine::TouchPhase::Began) {
        fingerId = static_cast<float>(first.fingerId);
        firstPoint = first.position;
        xTemp = rotationX;
        yTemp = rotationY;
    }
    // Twice the mouse's factor: at a field of view of 60 it is 1.5, so 128 units turn 27 degrees.
    const float zoom = _targetFieldOfView / 40.0f;
    for (const engine::Touch& t : input->touches()) {
        if (static_cast<float>(t.fingerId) != fingerId || t.phase != engine::TouchPhase::Moved) {
            continue;
        }
        const engine::Vec2 delta = t.position - firstPoint;
        rotationX = xTemp + delta.x * 180.0f / kReferenceWidth * zoom;
        rotationY = engine::math::clamp(yTemp + delta.y * 90.0f / kReferenceHeight * zoom,
                                        _minYAngle + _targetFieldOfView / 40.0f,
                                        _maxYAngle + _targetFieldOfView / 20.0f);
    }
}

int32_t CameraController::sliderZoom() const {
    const ZoomScript* slider = ZoomScript::myScript.get();
    return slider != nullptr ? slider->ZoomValue : 0;
}

// In zoom mode a higher slider value means a smaller field of view; leaving the mode sets 40
// whatever the slider says.
void CameraController::ZoomCamera() {
    zoomMode = !zoomMode;
    _targetFieldOfView = zoomMode ? static_cast<float>(_targetZoomVal - sliderZoom()) : 40.0f;
}

// Leaves `zoomMode` as it was, so after the slider has zoomed with the mode off, the next
// `ZoomCamera` call switches the mode on.
void CameraController::ExtraZoom() { _targetFieldOfView = static_cast<float>(_targetZoomVal - sliderZoom()); }

// Moves the drag's anchor to the finger's present place and the present angles, so that the next
// movement is counted from here and the look does not jump. With no finger down, or several, the
// old anchor stays.
void CameraController::SetTouchPosition() {
    const engine::Input* input = engine::Input::current();
    if (input == nullptr || input->touchCount() != 1) {
        return;
    }
    firstPoint = input->getTouch(0).position;
    xTemp = rotationX;
    yTemp = rotationY;
    downTime = engine::Time::now();
}

void CameraController::registerType() {
    engine::Registry::instance()
        .define<CameraController>("CameraController")
        .base<LookCamera>()
        .field("_minXAngle", &CameraController::_minXAngle)
        .field("_maxXAngle", &CameraController::_maxXAngle)
        .field("fingerId", &CameraController::fingerId)
        .field("firstPoint", &CameraController::firstPoint)
        .field("xTemp", &CameraController::xTemp)
        .field("yTemp", &CameraController::yTemp)
        .field("downTime", &CameraController::downTime)
        .field("_targetZoomVal", &CameraController::_targetZoomVal)
        .field("Ignorenow", &CameraController::Ignorenow)
        .op("SetTouchPosition", &CameraController::SetTouchPosition)
        .staticField("myScript", &myScript)
        .staticField("_targetFieldOfView", &_targetFieldOfView)
        .staticField("speed", &speed);
}

// --- ZoomScript ---

void ZoomScript::awake() { myScript = this; }

void ZoomScript::start() {
    if (engine::Input* input = engine::Input::current()) {
        input->multiTouchEnabled = true;
    }
    // Worked out once, so later changes to the two limits do not reach it.
    Height_Total = Height_Max - Height_Min;
}

void ZoomScript::update() {
    const engine::Input* input = engine::Input::current();
    if (!Touch_Enable || input == nullptr) {
        return;
    }
    const bool touching = input->touchCount() > 0;
    const engine::Vec2 pointer = touching ? input->getTouch(0).position : input->mousePosition();
    Pos_Touch = {pointer.x / kReferenceWidth, pointer.y / kReferenceHeight};
    engine::GameObject* slider = SliderObj.get();
    // The height test guards the division below against a zero range. A pointer outside the limits
    // leaves both slider and zoom as they are.
    if (slider != nullptr && Height_Total > 0.0f && Pos_Touch.y >= Height_Min && Pos_Touch.y <= Height_Max) {
        const engine::Vec3 at = slider->transform().position();
        // The cast drops the fraction: with limits 0.25 and 0.75 and the slider at 0.5, 0.5 * 0.75
        // * 20 = 7.5 becomes 7.
        ZoomValue = static_cast<int32_t>((at.y - Height_Min) / Height_Total * Height_Max * 10.0f * 2.0f);
        if (CameraController* camera = CameraController::myScript.get()) {
            // Must follow the assignment above, because the camera reads `ZoomValue` back.
            camera->ExtraZoom();
        }
        slider->transform().setPosition({at.x, Pos_Touch.y, 10.0f});
    }
    const bool released = touching ? input->getTouch(0).phase == engine::TouchPhase::Ended
                                   : input->getMouseButtonUp(0);
    // Checked last, so the frame of the release still moves the slider. Nothing here sets the flag
    // again; the next drag needs it set from outside.
    if (released) {
        Touch_Enable = false;
    }
}

void ZoomScript::registerType() {
    engine::Registry::instance()
        .define<ZoomScript>("ZoomScript")
        .field("SliderObj", &ZoomScript::SliderObj)
        .field("Height_Min", &ZoomScript::Height_Min)
        .field("Height_Max", &ZoomScript::Height_Max)
        .field("Height_Total", &ZoomScript::Height_Total)
        .field("Touch_Enable", &ZoomScript::Touch_Enable)
        .field("Pos_Touch", &ZoomScript::Pos_Touch)
        .field("ZoomValue", &ZoomScript::ZoomValue)
        .staticField("myScript", &myScript);
}

}  // namespace game
