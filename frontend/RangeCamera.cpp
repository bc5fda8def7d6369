/*
 * Steers a free-flying camera from the engine's input and registers the component, with its
 * tunable fields, in the type registry. Yaw and pitch are kept in degrees between frames: start
 * takes them from the object's rotation, update adds keys and drags and writes the rotation back.
 * Flight then uses that fresh rotation.
 */
#include "frontend/RangeCamera.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

void RangeCamera::start() {
    const Vec3 euler = transform().eulerAngles();
    yaw_ = euler.y;
    // Brings a downward or upward tilt into -180..180, so that 350 becomes -10 and update's clamp
    // does not throw it to the limit.
    pitch_ = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

void RangeCamera::update() {
    const Input* input = Input::current();
    if (input == nullptr) {
        return;
    }
    // Unscaled time: looking around keeps working while the game is paused.
    const float dt = Time::unscaledDelta();
    auto held = [&](const char* key) { return input->getKey(key) ? 1.0f : 0.0f; };
    yaw_ += (held("Right") - held("Left")) * lookSpeed * dt;
    pitch_ += (held("Down") - held("Up")) * lookSpeed * dt;
    for (const Touch& t : input->touches()) {
        if (t.phase == TouchPhase::Moved) {
            yaw_ += t.deltaPosition.x * dragDegrees;
            pitch_ -= t.deltaPosition.y * dragDegrees;
        }
    }
    pitch_ = math::clamp(pitch_, -pitchLimit, pitchLimit);
    yaw_ = math::wrapDegrees(yaw_);
    const Quat rotation = math::fromEuler(pitch_, yaw_, 0.0f);
    transform().setRotation(rotation);

    const Vec3 move((held("D") - held("A")), (held("E") - held("Q")), (held("W") - held("S")));
    // Skips normalising a zero vector; normalising keeps diagonal flight as fast as straight
    // flight.
    if (move != Vec3(0.0f)) {
        Vec3 p = transform().position() + rotation * math::normalized(move) * moveSpeed * dt;
        p.y = std::max(p.y, minimumHeight);
        transform().setPosition(p);
    }
}

void registerFrontendTypes() {
    // The static's initialiser runs once, so later calls register nothing again.
    static const bool done = [] {
        Registry::instance()
            .define<RangeCamera>("RangeCamera")
            .field("moveSpeed", &RangeCamera::moveSpeed)
            .field("lookSpeed", &RangeCamera::lookSpeed)
            .field("dragDegrees", &RangeCamera::dragDegrees)
            .field("minimumHeight", &RangeCamera::minimumHeight)
            .field("pitchLimit", &RangeCamera::pitchLimit);
        return true;
    }();
    (void)done;
}

}  // namespace engine
