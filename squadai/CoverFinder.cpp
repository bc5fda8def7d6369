/*
 * Chooses a cover for an agent by filtering the enabled cover points through acceptable() and
 * scoring those that pass. All distances are measured on the ground plane, so height plays no
 * part. The finder also remembers the last cover, which the caller sets after a successful claim
 * and passes back as `previous`.
 */
#include "squadai/CoverFinder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "squadai/CoverPoint.h"

namespace squadai {

namespace {
float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return engine::math::length(engine::Vec3(d.x, 0.0f, d.z));
}
}  // namespace

bool CoverFinder::acceptable(const CoverPoint& cover, const engine::Vec3& agentPosition,
                             const engine::Vec3& enemyPosition, const CoverPoint* previous) const {
    const engine::Vec3 at = cover.transform().position();
    // The finder itself is the occupant on record, so a cover this agent already holds is not
    // refused here.
    if (cover.occupied() && cover.occupant() != static_cast<const engine::Component*>(this)) {
        return false;
    }
    if (flatDistance(at, agentPosition) > maxDistanceToCover) {
        return false;
    }
    const float fromEnemy = flatDistance(at, enemyPosition);
    if (fromEnemy < minCoverDistanceFromEnemy || fromEnemy > maxCoverDistanceFromEnemy) {
        return false;
    }
    if (previous != nullptr &&
        (&cover == previous || flatDistance(at, previous->transform().position()) < minDistanceBetweenCovers)) {
        return false;
    }
    // An agent 12 m from the enemy with minAdvance 5 refuses a cover 8 m from the enemy (gain 4)
    // and accepts one at 7 m (gain 5).
    if (coverSeekMethod == CoverSeekMethod::AdvanceTowardTarget &&
        flatDistance(agentPosition, enemyPosition) - fromEnemy < minAdvance) {
        return false;
    }
    return true;
}

CoverPoint* CoverFinder::findCover(const engine::Vec3& agentPosition, const engine::Vec3& enemyPosition,
                                   const CoverPoint* previous) const {
    CoverPoint* best = nullptr;
    float bestScore = 0.0f;
    for (CoverPoint* cover : CoverPoint::all()) {
        if (&cover->world() != &world() || !acceptable(*cover, agentPosition, enemyPosition, previous)) {
            continue;
        }
        const engine::Vec3 at = cover->transform().position();
        // Lower is better: nearest the agent, or (retreating) farthest from the enemy.
        const float score = coverSeekMethod == CoverSeekMethod::AwayFromTarget ? -flatDistance(at, enemyPosition)
                                                                                : flatDistance(at, agentPosition);
        // When retreating, 10 m from the enemy scores -10 and beats 6 m at -6. Equal scores keep
        // the cover found first.
        if (best == nullptr || score < bestScore) {
            best = cover;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace squadai
