#pragma once
// The agent as a target, and its team membership: its team ID, the team IDs it counts as allies and as enemies,
// the point others aim at, and what it has noticed. The player carries one too (team 2, not looking).
//
// A looking record checks, every `sightCheckInterval` seconds, which enemy records lie within `noticeDistance`
// and in line of sight (a ray from its eye to their aim point that meets nothing of the controller's sight
// layers but the target itself and the looker's own body). Enemies seen are kept, nearest first, until the next
// check. A disabled record neither looks nor is looked at.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace squadai {

class SquadController;

class TargetRecord : public engine::Component {
public:
    int32_t teamID = 1;
    std::vector<int32_t> alliedTeamIDs{1};
    std::vector<int32_t> enemyTeamIDs{0, 2, 3};
    /// Farthest distance at which this agent notices a target.
    float noticeDistance = 200.0f;
    /// Seconds between two line-of-sight checks.
    float sightCheckInterval = 0.25f;
    /// Whether this record looks for enemies (the player's does not).
    bool looks = true;
    /// The player's own record: agents the player shoots turn on it.
    bool isPlayer = false;
    /// Where others aim and look (a chest bone); the object itself when unset.
    engine::Ref<engine::GameObject> aimPoint;
    /// Where this agent looks from (a head bone); `eyeHeight` above the object when unset.
    engine::Ref<engine::GameObject> eye;
    float eyeHeight = 1.6f;

    /// Moves this record to another team through the controller (team ID only; allied and enemy IDs are the
    /// caller's to set).
    void SetNewTeam(int32_t newTeamID);
    /// After a respawn: registers with the controller again and restarts the sight checks afresh.
    void Reinitialization();

    bool isEnemy(const TargetRecord& other) const;
    bool isAlly(const TargetRecord& other) const;
    engine::Vec3 aimPosition() const;
    engine::Vec3 eyePosition() const;

    /// Enemies seen by the last sight check, nearest first (entries may read null once destroyed).
    const std::vector<engine::Ref<TargetRecord>>& visibleEnemies() const { return visible_; }
    /// The nearest enemy seen at the last check, or null.
    TargetRecord* nearestVisibleEnemy() const;
    bool sees(const TargetRecord& other) const;
    /// Runs a sight check now (the interval does that by itself).
    void checkSight();
    /// Whether `other` is in line of sight within the notice distance right now.
    bool canSee(const TargetRecord& other) const;
    /// Whether nothing blocks the line from this eye to `other`, however far.
    bool inLineOfSight(const TargetRecord& other) const;
    /// An enemy that hit this agent is noticed at once and, for `attackerMemory` seconds, whenever it is in line
    /// of sight, even beyond the notice distance (a sniper gives himself away).
    void noticeAttacker(TargetRecord& attacker);
    float attackerMemory = 10.0f;

    /// The record of the agent that owns `object` (on it or an ancestor); null when it has none.
    static TargetRecord* of(const engine::GameObject& object);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void registerWithController();
    struct Attacker {
        engine::Ref<TargetRecord> record;
        float until = 0.0f;
    };
    std::vector<engine::Ref<TargetRecord>> visible_;
    std::vector<std::pair<float, engine::Ref<TargetRecord>>> sightOrder_;  // scratch of checkSight
    std::vector<Attacker> attackers_;
    float nextCheck_ = 0.0f;
};

}  // namespace squadai
