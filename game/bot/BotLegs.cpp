#include "game/bot/BotLegs.h"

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
    if (now - lastSpotAt_ > kStuckWindow) {
        if (flatDistance(at, lastSpot_) < kStuckDistance) {
            stuck = true;
            ++stuckCount_;
            // Step off at a random angle for a moment, then plan again from there.
            // The bot draws from its own generator: the game's stays as the level would have it.
            seed_ = seed_ * 1664525u + 1013904223u;
            const float angle = 6.2831853f * static_cast<float>(seed_ >> 8) / 16777216.0f;
            sidestep_ = engine::Vec3(std::sin(angle), 0.0f, std::cos(angle));
            sidestepUntil_ = now + kSidestepSeconds;
            planned_ = false;
        } else {
            stuckCount_ = 0;
        }
        lastSpot_ = at;
        lastSpotAt_ = now;
    }
    while (next_ < corners_.size() && flatDistance(at, corners_[next_]) < kCornerReached) {
        ++next_;
    }
    // Without a path (off the mesh, or none yet) the bot walks straight at the goal.
    const engine::Vec3 toward = next_ < corners_.size() ? corners_[next_] : goal;
    return flatDirection(at, toward);
}

}  // namespace game::bot
