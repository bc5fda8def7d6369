#pragma once
// A rotor of the gunship: turns its object about a local axis at a steady rate while the object is active.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Chopperrotor : public engine::Component {
public:
    engine::Vec3 Axis{0.0f, 1.0f, 0.0f};  // local axis of the turn
    float Speed = 1080.0f;  // degrees per second

    void update() override;

    static void registerType();
};

}  // namespace game
