/*
 * Turns the rotor a little on each update, scaling the step by frame time so the rate holds at any
 * frame rate.
 */
#include "game/enemies/helicopter/Chopperrotor.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Chopperrotor::update() {
    // An axis this short has no usable direction to normalize, so the rotor stays still.
    if (engine::math::length(Axis) < 1e-6f) {
        return;
    }
    engine::Transform& self = transform();
    const engine::Quat turn = engine::math::angleAxis(Speed * engine::Time::delta(), engine::math::normalized(Axis));
    self.setLocalRotation(self.localRotation() * turn);
}

void Chopperrotor::registerType() {
    engine::Registry::instance()
        .define<Chopperrotor>("Chopperrotor")
        .field("Axis", &Chopperrotor::Axis)
        .field("Speed", &Chopperrotor::Speed);
}

}  // namespace game
