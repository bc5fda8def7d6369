#pragma once
// The older look camera, steered by the mouse on a desktop or by one finger on a phone (GameVar.GameControlles),
// with a zoom toggle and, beside it, `ZoomScript`, the zoom slider that sets how far the toggle zooms in.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/LookCamera.h"

namespace game {

class CameraController : public LookCamera {
public:
    static engine::Ref<CameraController> myScript;
    static float _targetFieldOfView;
    static float speed;  // degrees per second of field-of-view change

    float _minXAngle = -180.0f;
    float _maxXAngle = 180.0f;
    float fingerId = -1.0f;
    engine::Vec2 firstPoint{0.0f};
    float xTemp = 0.0f;
    float yTemp = 0.0f;
    float downTime = 0.0f;
    int32_t _targetZoomVal = 40;
    bool Ignorenow = false;

    void awake() override;
    void start() override;
    void update() override;

    void ZoomCamera() override;
    void ExtraZoom() override;
    void SetTouchPosition();

    static void registerType();

protected:
    float& fieldOfViewTarget() const override { return _targetFieldOfView; }
    float& fieldOfViewSpeed() const override { return speed; }

private:
    void mouseLook();
    void touchLook();
    int32_t sliderZoom() const;
};

/// The zoom slider of the older camera: while it is touched, its height sets the zoom value.
class ZoomScript : public engine::Component {
public:
    static engine::Ref<ZoomScript> myScript;

    engine::Ref<engine::GameObject> SliderObj;
    float Height_Min = 0.2f;  // viewport heights
    float Height_Max = 0.8f;
    float Height_Total = 0.0f;
    bool Touch_Enable = false;
    engine::Vec2 Pos_Touch{0.0f};
    int32_t ZoomValue = 0;

    void awake() override;
    void start() override;
    void update() override;

    static void registerType();
};

}  // namespace game
