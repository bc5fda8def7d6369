#pragma once
// How an agent's decisions reach its legs. The behaviour controller picks destinations and speeds; a driver
// moves the body there: over the scene's navigation mesh when the agent carries a nav-mesh agent (`NavMovement`),
// otherwise straight across the ground (`DirectMovement`, for a yard without a mesh).

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace squadai {

class MovementDriver {
public:
    virtual ~MovementDriver() = default;
    /// Heads for `destination`; false when it cannot be reached (the caller picks another).
    virtual bool setDestination(const engine::Vec3& destination) = 0;
    virtual void setSpeed(float metresPerSecond) = 0;
    /// Stops where the body stands; `resume` goes on toward the last destination.
    virtual void stop() = 0;
    virtual void resume() = 0;
    virtual bool stopped() const = 0;
    /// Whether the body is within the stopping distance of its destination (or has none).
    virtual bool arrived() const = 0;
    virtual float remainingDistance() const = 0;
    /// Puts the body at `position` at once, forgetting the destination.
    virtual void warp(const engine::Vec3& position) = 0;
    /// Moves the body by one frame of `seconds`; navigation that moves bodies itself does nothing here.
    virtual void tick(float seconds) = 0;
    /// The body's velocity, for the animation.
    virtual engine::Vec3 velocity() const = 0;
    /// Whether the legs turn the body toward where it walks (while the agent aims, its aim turns it instead).
    virtual void setTurnsBody(bool /*turns*/) {}
    virtual bool turnsBody() const { return false; }
};

/// Straight-line movement over flat ground: turns the body's heading toward the way it walks.
class DirectMovement final : public MovementDriver {
public:
    explicit DirectMovement(engine::GameObject& body, float stoppingDistance = 0.3f);

    bool setDestination(const engine::Vec3& destination) override;
    void setSpeed(float metresPerSecond) override { speed_ = metresPerSecond; }
    void stop() override { stopped_ = true; }
    void resume() override { stopped_ = false; }
    bool stopped() const override { return stopped_; }
    bool arrived() const override;
    float remainingDistance() const override;
    void warp(const engine::Vec3& position) override;
    void tick(float seconds) override;
    engine::Vec3 velocity() const override { return velocity_; }

private:
    engine::GameObject& body_;
    float stoppingDistance_;
    float speed_ = 2.0f;
    bool hasDestination_ = false;
    bool stopped_ = false;
    engine::Vec3 destination_{0.0f};
    engine::Vec3 velocity_{0.0f};
};

/// Holds a component's driver. A copied component (a prefab's clone) starts with none and makes its own.
struct MovementSlot {
    std::unique_ptr<MovementDriver> driver;
    MovementSlot() = default;
    MovementSlot(const MovementSlot&) {}
    MovementSlot& operator=(const MovementSlot&) { return *this; }
};

/// The driver for `body`: over the navigation mesh when it has a nav-mesh agent, else straight.
std::unique_ptr<MovementDriver> makeMovementDriver(engine::GameObject& body);

}  // namespace squadai
