/*
 * Each frame adds the touch movements to a wanted yaw and pitch, then eases the rig's local
 * rotation towards them, with or without a finger down. Movement counts only while `Ishold` is
 * set: a touch that begins sets it, and a delayed Makefalse() clears it after the finger rests or
 * lifts. start() has to run first, because it sets the turning speed and the screen factor for
 * drags.
 */
#include "game/player/Camrotate.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {

float round3(float v) { return std::round(v * 1000.0f) / 1000.0f; }

float screenAspect() {
    const engine::UiSystem* ui = engine::UiSystem::current();
    const engine::Vec2 size = ui != nullptr ? ui->screenSize() : engine::Vec2(1280.0f, 720.0f);
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

}  // namespace

void Camrotate::start() {
    rotationSpeed = 8.0f;
    if (engine::GameObject* weapon = Camweapon.get()) {
        camweaponcam = weapon->getComponent<engine::Camera>();
    }
    defaultAspectRatio = DefaultRes.y != 0.0f ? round3(DefaultRes.x / DefaultRes.y) : 1.0f;
    currentAspectRatio = round3(screenAspect());
    // A 1280x720 screen gives 1.778 against 1.5 for the default 1200x800, so drags count about
    // 1.185 times.
    Multiplier = defaultAspectRatio != 0.0f ? currentAspectRatio / defaultAspectRatio : 1.0f;
    const engine::Vec3 euler = transform().localEulerAngles();
    // Read back in [0, 360): take the signed angles so that a level rig at rest does not swing round.
    rotationX = engine::math::deltaAngle(0.0f, euler.x);
    rotationY = -engine::math::deltaAngle(0.0f, euler.y);
}

void Camrotate::scheduleRelease(float delay) {
    // Dropping the pending call first leaves one countdown, so the latest rest or lift decides
    // when the hold ends.
    cancelInvoke("Makefalse");
    invoke("Makefalse", delay);
}

void Camrotate::lateUpdate() {
    const engine::Input* input = engine::Input::current();
    const engine::Camera* weaponCamera = camweaponcam.get();
    const float zoom = (weaponCamera != nullptr ? weaponCamera->fieldOfView : 60.0f) / 200.0f;
    if (input != nullptr) {
        for (const engine::Touch& t : input->touches()) {
            if (t.phase == engine::TouchPhase::Began) {
                Ishold = true;
                // A new finger cancels a release still waiting from the last one, which would
                // otherwise end this drag early.
                cancelInvoke("Makefalse");
                Touchid = t.fingerId;
            }
            if (Ishold) {
                // With a weapon camera at 60 the zoom factor is 0.3; a 10 pixel drag at Multiplier
                // 1.185 then adds about 3.6 degrees.
                rotationX += t.deltaPosition.x * Multiplier * zoom;
                rotationY += t.deltaPosition.y * Multiplier * zoom;
                rotationY = engine::math::clamp(rotationY, -50.0f, 50.0f);
            }
            if (t.phase == engine::TouchPhase::Stationary) {
                scheduleRelease(0.1f);
            } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
                scheduleRelease(1.0f);
            }
        }
    }
    const engine::Quat target = engine::math::fromEuler(-rotationY, rotationX, 0.0f);
    // The share covered grows with the frame time: speed 8 at 60 frames a second closes about 13
    // percent of the gap each frame.
    transform().setLocalRotation(
        engine::math::nlerp(transform().localRotation(), target, rotationSpeed * engine::Time::delta()));
}

void Camrotate::registerType() {
    engine::Registry::instance()
        .define<Camrotate>("Camrotate")
        .field("Camweapon", &Camrotate::Camweapon)
        .field("camweaponcam", &Camrotate::camweaponcam)
        .field("Multiplier", &Camrotate::Multiplier)
        .field("currentAspectRatio", &Camrotate::currentAspectRatio)
        .field("defaultAspectRatio", &Camrotate::defaultAspectRatio)
        .field("DefaultRes", &Camrotate::DefaultRes)
        .field("Touchid", &Camrotate::Touchid)
        .field("rotationSpeed", &Camrotate::rotationSpeed)
        .field("rotationX", &Camrotate::rotationX)
        .field("rotationY", &Camrotate::rotationY)
        .field("Ishold", &Camrotate::Ishold)
        .op("Makefalse", &Camrotate::Makefalse);
}

}  // namespace game
