/*
 * Passes each movement order on to the nav-mesh agent it refers to and reads the state back from
 * that agent, keeping no copy of its own. The reference is looked up on every call because the
 * agent may be destroyed while the driver lives on. Orders then do nothing, and the queries
 * describe a body that is stopped and has not arrived.
 */
#include "squadai/NavMovement.h"

#include <algorithm>

#include "engine/nav/NavAgent.h"

namespace squadai {

namespace {
constexpr float kArrivedWithin = 0.4f;  // metres of path left that count as there
}  // namespace

NavMovement::NavMovement(engine::NavAgent& agent) : agent_(&agent) {}

bool NavMovement::setDestination(const engine::Vec3& destination) {
    // Also false when the agent is gone or disabled, so the caller sees one answer for every kind
    // of refusal.
    engine::NavAgent* agent = agent_.get();
    return agent != nullptr && agent->isActiveAndEnabled() && agent->setDestination(destination);
}

void NavMovement::setSpeed(float metresPerSecond) {
    if (engine::NavAgent* agent = agent_.get()) {
        agent->speed = metresPerSecond;
    }
}

void NavMovement::stop() {
    if (engine::NavAgent* agent = agent_.get()) {
        agent->stop();
    }
}

void NavMovement::resume() {
    if (engine::NavAgent* agent = agent_.get()) {
        agent->resume();
    }
}

bool NavMovement::stopped() const {
    const engine::NavAgent* agent = agent_.get();
    return agent == nullptr || agent->isStopped();
}

bool NavMovement::arrived() const {
    const engine::NavAgent* agent = agent_.get();
    // While a path is still being worked out the remaining distance says nothing about the new
    // destination.
    if (agent == nullptr || agent->pathPending()) {
        return false;
    }
    // The larger limit wins: a stopping distance of 0.1 still arrives with 0.4 m left, one of 1.0
    // with 1.0 m left.
    return agent->remainingDistance() <= std::max(kArrivedWithin, agent->stoppingDistance);
}

float NavMovement::remainingDistance() const {
    const engine::NavAgent* agent = agent_.get();
    return agent != nullptr ? agent->remainingDistance() : engine::NavAgent::kNotArrived;
}

void NavMovement::warp(const engine::Vec3& position) {
    if (engine::NavAgent* agent = agent_.get()) {
        agent->warp(position);
    }
}

void NavMovement::tick(float /*seconds*/) {}  // the crowd moves the body in the physics step

engine::Vec3 NavMovement::velocity() const {
    const engine::NavAgent* agent = agent_.get();
    return agent != nullptr ? agent->velocity() : engine::Vec3(0.0f);
}

void NavMovement::setTurnsBody(bool turns) {
    if (engine::NavAgent* agent = agent_.get()) {
        agent->updateRotation = turns;
    }
}

bool NavMovement::turnsBody() const {
    const engine::NavAgent* agent = agent_.get();
    return agent != nullptr && agent->updateRotation;
}

}  // namespace squadai
