/*
 * Moves a body toward a goal, through its nav agent when it has one and otherwise in a straight
 * line with DirectMovement. There, setDestination() stores the goal and each tick() takes one step
 * toward it, keeping the body's height and recording the velocity of that step.
 */
#include "squadai/MovementDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "squadai/NavMovement.h"

namespace squadai {

namespace {
engine::Vec3 flat(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

DirectMovement::DirectMovement(engine::GameObject& body, float stoppingDistance)
    : body_(body), stoppingDistance_(stoppingDistance) {}

bool DirectMovement::setDestination(const engine::Vec3& destination) {
    destination_ = destination;
    hasDestination_ = true;
    return true;
}

float DirectMovement::remainingDistance() const {
    if (!hasDestination_) {
        return 0.0f;
    }
    return engine::math::length(flat(destination_ - body_.transform().position()));
}

bool DirectMovement::arrived() const { return remainingDistance() <= stoppingDistance_; }

void DirectMovement::warp(const engine::Vec3& position) {
    body_.transform().setPosition(position);
    hasDestination_ = false;
    velocity_ = engine::Vec3(0.0f);
}

void DirectMovement::tick(float seconds) {
    // Cleared first, so a tick that returns early reports no movement.
    velocity_ = engine::Vec3(0.0f);
    if (stopped_ || !hasDestination_ || seconds <= 0.0f || arrived()) {
        return;
    }
    engine::Transform& t = body_.transform();
    const engine::Vec3 position = t.position();
    const engine::Vec3 toGoal = flat(destination_ - position);
    const float distance = engine::math::length(toGoal);
    const float travel = speed_ * seconds;
    // The last step is cut to the goal: 4 m/s over 0.1 s covers 0.4 m, so with 0.3 m left and not
    // yet arrived, the body lands on it.
    const engine::Vec3 step = distance <= travel ? toGoal : toGoal * (travel / distance);
    t.setPosition(position + step);
    velocity_ = step / seconds;
}

std::unique_ptr<MovementDriver> makeMovementDriver(engine::GameObject& body) {
    if (engine::NavAgent* agent = body.getComponent<engine::NavAgent>()) {
        return std::make_unique<NavMovement>(*agent);
    }
    return std::make_unique<DirectMovement>(body);
}

}  // namespace squadai
