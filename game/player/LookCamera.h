#pragma once
// What the two look cameras share: the wanted yaw and pitch and the shown rotation that chases them with a slight
// breathing drift, the pitch limits, the field of view eased toward a target at a set speed, and the old zoom
// toggle with its button. `CameraControllesAssaults` (touch look off the controls) and `CameraController` (the
// older mouse or one-finger look) each keep their own target and speed statics and decide what the zoom does.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace game {

class LookCamera : public engine::Component {
public:
    float _minYAngle = -60.0f;  // pitch limits before the field-of-view allowance
    float _maxYAngle = 60.0f;
    engine::Ref<engine::Camera> _targetCamera;
    float rotationX = 0.0f;  // wanted yaw
    float rotationY = 0.0f;  // wanted pitch, applied negated
    engine::Vec3 FinalRotWithLerp{0.0f};  // shown (yaw, pitch, 0)
    float extraXVal = 0.0f;
    float extraYVal = 0.0f;
    bool zoomMode = false;
    engine::Ref<engine::Image> Btn_Zoom;  // the old zoom toggle
    std::string Tex_Zoom1;
    std::string Tex_Zoom2;

    /// Eases the camera's field of view toward the target at the set speed, snapping within a degree.
    void SetFieldOfView();
    virtual void ZoomCamera() = 0;
    virtual void ExtraZoom() = 0;
    /// A press inside the zoom button swaps its picture and toggles the zoom.
    void ButtonEventDown(engine::Vec2 position);

    static void registerType();

protected:
    /// The class's shared field-of-view target and its speed in degrees per second.
    virtual float& fieldOfViewTarget() const = 0;
    virtual float& fieldOfViewSpeed() const = 0;

    /// The shared start: the shown rotation at the wanted one, target 60 at 20 degrees a second, the own camera,
    /// several fingers at once.
    void beginLook();
    /// The breathing drift and the shown rotation's chase of the wanted one.
    void smooth();
};

}  // namespace game
