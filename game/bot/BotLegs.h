#pragma once
// The bot's way across a level: a path on the navigation mesh to where it wants to be, followed corner by
// corner, planned again when the goal moves or a while has passed, and a hop and a way round when the body has
// not moved for a while (a fence post, a log the mesh walks over).

#include <vector>

#include "engine/core/Math.h"

namespace game::bot {

class Legs {
public:
    /// Where to walk this frame, from `at` toward `goal` at game time `now`: a flat direction of length 1, or zero
    /// once within `reach` of the goal. `stuck` is set when the body should hop.
    engine::Vec3 step(const engine::Vec3& at, const engine::Vec3& goal, float reach, double now, bool& stuck);
    /// Forgets the path (a new errand).
    void forget() {
        corners_.clear();
        planned_ = false;
        stuckCount_ = 0;
    }
    /// How often the body has been stuck on the way to the current goal.
    int stuckCount() const { return stuckCount_; }

private:
    void plan(const engine::Vec3& at, const engine::Vec3& goal, double now);

    std::vector<engine::Vec3> corners_;
    size_t next_ = 0;
    bool planned_ = false;
    engine::Vec3 plannedGoal_{0.0f};
    double plannedAt_ = 0.0;
    engine::Vec3 lastSpot_{0.0f};
    double lastSpotAt_ = 0.0;
    int stuckCount_ = 0;
    double sidestepUntil_ = 0.0;
    engine::Vec3 sidestep_{0.0f};
};

}  // namespace game::bot
