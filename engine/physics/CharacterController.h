#pragma once
// The player's body: an upright capsule moved by explicit displacements rather than forces. move() slides along
// walls, climbs steps up to stepOffset and slopes up to slopeLimit, and reports where it touched. It is a
// collider too: rays hit it and triggers see it.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

/// Bits returned by CharacterController::move.
enum CollisionFlags : uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

class CharacterController final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    float stepOffset = 0.3f;   // metres of ledge it walks up
    float slopeLimit = 45.0f;  // degrees of slope it walks up; steeper is a wall
    float skinWidth = 0.08f;   // gap kept between the capsule and what it touches

    /// Moves by `displacement` (world space), blocked and deflected by solid colliders. Returns CollisionFlags.
    /// Does nothing while disabled or without a physics system.
    uint32_t move(const Vec3& displacement);

    /// Whether the last move ended standing on something.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    uint32_t collisionFlags() const { return flags_; }
    /// The displacement the last move achieved, per second of the step it ran in.
    const Vec3& velocity() const { return velocity_; }

    ShapeDesc shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 center_{0.0f};
    uint32_t flags_ = kCollidedNone;
    Vec3 velocity_{0.0f};
};

}  // namespace engine
