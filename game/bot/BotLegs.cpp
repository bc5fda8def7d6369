#include "game/bot/BotLegs.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavSystem.h"

namespace game::bot {

namespace {

constexpr double kReplanSeconds = 1.0;
constexpr float kGoalMoved = 2.0f;
constexpr float kCornerReached = 0.8f;
constexpr double kStuckWindow = 1.5;
constexpr float kStuckDistance = 0.5f;
constexpr double kSidestepSeconds = 0.6;
constexpr float kOnMeshReach = 12.0f;

engine::Vec3 flat(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }

float flatDistance(const engine::Vec3& a, const engine::Vec3& b) { return engine::math::length(flat(a - b)); }

engine::Vec3 flatDirection(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 d = flat(to - from);
    const float length = engine::math::length(d);
    return length > 1e-4f ? d / length : engine::Vec3(0.0f);
}

}  // namespace

void Legs::plan(const engine::Vec3& at, const engine::Vec3& goal, double now) {
    planned_ = true;
    plannedGoal_ = goal;
    plannedAt_ = now;
    corners_.clear();
    next_ = 0;
    const engine::NavSystem* nav = engine::NavSystem::current();
    if (nav == nullptr) {
        return;
    }
    engine::Vec3 onMesh = goal;
    if (!nav->findPath(at, goal, corners_) && nav->samplePosition(goal, kOnMeshReach, onMesh)) {
        nav->findPath(at, onMesh, corners_);
    }
}

engine::Vec3 Legs::step(const engine::Vec3& at, const engine::Vec3& goal, float reach, double now, bool& stuck) {
    stuck = false;
    if (flatDistance(at, goal) < reach) {
        lastSpotAt_ = now;
        stuckCount_ = 0;
        return engine::Vec3(0.0f);
    }
    if (!planned_ || now - plannedAt_ > kReplanSeconds || flatDistance(goal, plannedGoal_) > kGoalMoved) {
        plan(at, goal, now);
    }
    if (now < sidestepUntil_) {
        return sidestep_;
    }
    // The path starts where the body stands; corners within reach are behind it.
    while (next_ < corners_.size() && flatDistance(at, corners_[next_]) < kCornerReached) {
        ++next_;
    }
    if (now - lastSpotAt_ > kStuckWindow) {
        if (flatDistance(at, lastSpot_) < kStuckDistance) {
            stuck = true;
            ++stuckCount_;
            // Something the mesh walks over and the body does not (a log a little above the body's step): go
            // round it, to one side and then the other, a little further each time, and plan again from there.
            engine::Vec3 ahead = flatDirection(at, next_ < corners_.size() ? corners_[next_] : goal);
            if (engine::math::length(ahead) == 0.0f) {
                ahead = flatDirection(at, goal);
            }
            const engine::Vec3 side(ahead.z, 0.0f, -ahead.x);
            const float sign = stuckCount_ % 2 == 1 ? 1.0f : -1.0f;
            const float wide = 1.0f + 0.5f * static_cast<float>(std::min(stuckCount_, 6));
            sidestep_ = engine::math::normalized(side * (sign * wide) - ahead * 0.5f);
            sidestepUntil_ = now + kSidestepSeconds * static_cast<double>(wide);
            planned_ = false;
        }
        lastSpot_ = at;
        lastSpotAt_ = now;
    }
    // Without a path (off the mesh, or none yet) the bot walks straight at the goal.
    const engine::Vec3 toward = next_ < corners_.size() ? corners_[next_] : goal;
    return flatDirection(at, toward);
}

}  // namespace game::bot
