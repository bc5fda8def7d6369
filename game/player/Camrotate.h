#pragma once
// Turns a camera rig by touch drags, scaled by the screen's shape and by the weapon camera's field of view; the
// rig keeps turning a moment after the finger rests or lifts, then settles.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class Camrotate : public engine::Component {
public:
    engine::Ref<engine::GameObject> Camweapon;
    engine::Ref<engine::Camera> camweaponcam;
    float Multiplier = 1.0f;
    float currentAspectRatio = 0.0f;
    float defaultAspectRatio = 0.0f;
    engine::Vec2 DefaultRes{1200.0f, 800.0f};
    int32_t Touchid = -1;
    float rotationSpeed = 0.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    bool Ishold = false;

    void start() override;
    void lateUpdate() override;
    void Makefalse() { Ishold = false; }

    static void registerType();

private:
    void scheduleRelease(float delay);
};

}  // namespace game
