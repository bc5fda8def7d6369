#pragma once
// Picks an agent's next cover among the scene's cover points, by its seek method and spacing rules:
//
// - a cover at most `maxDistanceToCover` from the agent;
// - between `minCoverDistanceFromEnemy` and `maxCoverDistanceFromEnemy` from the enemy;
// - at least `minDistanceBetweenCovers` from the cover the agent held last (it moves on, not next door);
// - with AdvanceTowardTarget, at least `minAdvance` nearer the enemy than the agent stands now;
// - not held by another agent.
//
// Among the covers that pass, AdvanceTowardTarget and Nearest take the one nearest the agent; AwayFromTarget the
// one farthest from the enemy.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "squadai/SquadTypes.h"

namespace squadai {

class CoverPoint;

class CoverFinder : public engine::Component {
public:
    CoverSeekMethod coverSeekMethod = CoverSeekMethod::AdvanceTowardTarget;
    float maxDistanceToCover = 999.0f;
    float minDistanceBetweenCovers = 20.0f;
    float minCoverDistanceFromEnemy = 5.0f;
    float maxCoverDistanceFromEnemy = 10.0f;
    float minAdvance = 5.0f;

    /// The best cover for an agent at `agentPosition` fighting an enemy at `enemyPosition`; null when none
    /// passes the rules. `previous` is the cover held last (none: no spacing rule).
    CoverPoint* findCover(const engine::Vec3& agentPosition, const engine::Vec3& enemyPosition,
                          const CoverPoint* previous) const;
    /// Whether `cover` passes the rules for that agent and enemy.
    bool acceptable(const CoverPoint& cover, const engine::Vec3& agentPosition, const engine::Vec3& enemyPosition,
                    const CoverPoint* previous) const;

    /// The cover held last by this agent (kept for the spacing rule).
    CoverPoint* lastCover() const { return last_.get(); }
    void setLastCover(CoverPoint* cover) { last_ = cover; }

private:
    engine::Ref<CoverPoint> last_;
};

}  // namespace squadai
