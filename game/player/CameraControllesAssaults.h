#pragma once
// The aim camera's look control: a finger dragged anywhere off the controls turns the main camera, faster with a
// wider field of view and with the sensitivity chosen in the settings. The wanted rotation is absolute; the shown
// one chases it with a slight breathing drift. The field of view eases towards the shared target that the rifle
// in hand writes.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/LookCamera.h"

namespace engine {
struct Touch;
}  // namespace engine

namespace game {

class CameraControllesAssaults : public LookCamera {
public:
    static engine::Ref<CameraControllesAssaults> myScript;
    static bool Ignorenow;  // look suspended while the player controls are hidden
    static float _targetFieldOfView;  // the main camera's field of view, written by the rifle in hand
    static float speed;  // degrees per second of field-of-view change
    static int32_t CamerafingerId;

    float tempRotationX = 0.0f;
    float tempRotationY = 0.0f;
    engine::Ref<engine::Component> _Tutorialref;
    engine::Ref<engine::Component> _Controlstutorialref;
    std::vector<int32_t> Sensitivityvalues{200, 300, 500, 600, 700, 800, 850, 900, 950, 1000, 1050};
    std::vector<float> Cam_X_RotationVal;  // start yaw per challenge level
    std::vector<float> Cam_Y_RotationVal;  // start pitch per challenge level
    float screenSize = 0.0f;
    engine::Vec2 touchDeltaPosition{0.0f};
    engine::Vec2 touchDeltaPercentage{0.0f};
    int32_t Ignorevalue = -1;  // the finger that belongs to a control, or -1
    engine::Vec2 Firstposition{0.0f};
    engine::Vec2 checkmagnitude{0.0f};

    void awake() override;
    void start() override;
    void update() override;

    void ZoomCamera() override;
    void ExtraZoom() override {}

    static void registerType();

protected:
    float& fieldOfViewTarget() const override { return _targetFieldOfView; }
    float& fieldOfViewSpeed() const override { return speed; }

private:
    void readStartRotation();
    void publishAngle() const;
    void look(const engine::Touch& touch, int touchCount);
    bool onControl(engine::Vec2 position);
    void tutorialDrag(const engine::Touch& touch);

    std::vector<engine::GameObject*> hits_;  // reused by the hit tests of every frame
};

}  // namespace game
