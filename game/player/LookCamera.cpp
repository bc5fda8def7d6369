/*
 * Turns a wanted yaw and pitch into a smoothed camera rotation, and a wanted field of view into a
 * gradual zoom. beginLook() must run first, since it aligns the shown rotation and finds the
 * camera that SetFieldOfView() works on. After that, derived classes change rotationX, rotationY
 * and the field-of-view target, while smooth() and SetFieldOfView() close the gap by frame time.
 */
#include "game/player/LookCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LookCamera::beginLook() {
    FinalRotWithLerp = engine::Vec3(rotationX, rotationY, 0.0f);
    transform().setLocalEulerAngles({-rotationY, rotationX, 0.0f});
    fieldOfViewTarget() = 60.0f;
    fieldOfViewSpeed() = 20.0f;
    _targetCamera = gameObject().getComponent<engine::Camera>();
    if (engine::Input* input = engine::Input::current()) {
        input->multiTouchEnabled = true;
    }
}

void LookCamera::smooth() {
    const float t = engine::Time::now();
    const float dt = engine::Time::delta();
    extraXVal = std::sin(t) / 100.0f;
    extraYVal = std::cos(t) / 100.0f;
    // At 0.02 s a frame the factor is 0.04, so a gap of 10 degrees shrinks by 0.4 in that frame.
    // The drift is added only to the applied angles below, never to FinalRotWithLerp, so it cannot
    // build up.
    FinalRotWithLerp.x = engine::math::lerp(FinalRotWithLerp.x, rotationX, 2.0f * dt);
    FinalRotWithLerp.y = engine::math::lerp(FinalRotWithLerp.y, rotationY, 2.0f * dt);
    transform().setLocalEulerAngles({extraXVal - FinalRotWithLerp.y, FinalRotWithLerp.x + extraYVal, 0.0f});
}

void LookCamera::SetFieldOfView() {
    engine::Camera* camera = _targetCamera.get();
    const float target = fieldOfViewTarget();
    if (camera == nullptr || camera->fieldOfView == target) {
        return;
    }
    const float step = engine::Time::delta() * fieldOfViewSpeed();
    float& fov = camera->fieldOfView;
    // With target 60, speed 20 and a 0.02 s frame, a view of 70 narrows by 0.4 a frame until it is
    // no wider than 61, then snaps to 60. Without that band, fixed steps could keep crossing the
    // target.
    if (fov > target + 1.0f) {
        fov -= step;
    } else if (fov < target - 1.0f) {
        fov += step;
    } else {
        fov = target;
    }
}

void LookCamera::ButtonEventDown(engine::Vec2 position) {
    engine::Image* button = Btn_Zoom.get();
    const auto* rect = button != nullptr ? button->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || !rect->screenRect().contains(position)) {
        return;
    }
    // Any picture other than Tex_Zoom1 turns into Tex_Zoom1, so the first press settles a button
    // that starts with neither.
    button->sprite = button->sprite == Tex_Zoom1 ? Tex_Zoom2 : Tex_Zoom1;
    ZoomCamera();
}

void LookCamera::registerType() {
    engine::Registry::instance()
        .define<LookCamera>("LookCamera")
        .field("_minYAngle", &LookCamera::_minYAngle)
        .field("_maxYAngle", &LookCamera::_maxYAngle)
        .field("_targetCamera", &LookCamera::_targetCamera)
        .field("rotationX", &LookCamera::rotationX)
        .field("rotationY", &LookCamera::rotationY)
        .field("FinalRotWithLerp", &LookCamera::FinalRotWithLerp)
        .field("extraXVal", &LookCamera::extraXVal)
        .field("extraYVal", &LookCamera::extraYVal)
        .field("zoomMode", &LookCamera::zoomMode)
        .field("Btn_Zoom", &LookCamera::Btn_Zoom)
        .field("Tex_Zoom1", &LookCamera::Tex_Zoom1)
        .field("Tex_Zoom2", &LookCamera::Tex_Zoom2)
        .op("SetFieldOfView", &LookCamera::SetFieldOfView)
        .op("ZoomCamera", &LookCamera::ZoomCamera)
        .op("ButtonEventDown", &LookCamera::ButtonEventDown)
        .op("ExtraZoom", &LookCamera::ExtraZoom);
}

}  // namespace game
