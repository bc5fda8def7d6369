#pragma once
// The package's controller: one per scene, the registry of every target record by team, the layers that block
// an agent's sight, and the two switches the game binds to its own state:
//
// - the freeze switch: while it reads true no agent moves and no agent starts a burst (the game binds it to its
//   fly-over camera running);
// - the solo clean-up switch: while it reads true a dead agent's behaviour object is removed when it goes limp
//   and its body `AgentHealth::bodyRemovalDelay` seconds later; while it reads false (team battle) nothing is
//   removed, so the agent can respawn.
//
// Each switch is a static bool the console can set, or'ed / replaced by a function the game installs.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace squadai {

class TargetRecord;

class SquadController : public engine::Component {
public:
    /// Layers whose colliders block sight and fire (layer 2, "ignore rays", left out).
    int32_t sightMask = static_cast<int32_t>(~(1u << 2));

    /// The controller of the current scene: the most recently created one still alive.
    static engine::Ref<SquadController> instance;
    /// The controller of the current scene, created on a new root object when the scene has none; null with
    /// no world.
    static SquadController* ensure();

    /// Set from the console or a test: agents stand still and start no burst while it is true.
    static bool Frozen;
    /// The game's binding of the freeze switch; read as well as `Frozen` when set.
    static std::function<bool()> frozenWhen;
    static bool isFrozen();

    /// Set from the console or a test: whether dead agents are removed (true in every mode but team battle).
    static bool RemoveDeadAgents;
    /// The game's binding of the clean-up switch; replaces `RemoveDeadAgents` when set.
    static std::function<bool()> removeDeadAgentsWhen;
    static bool removesDeadAgents();

    // --- the registry ---
    void add(TargetRecord& record);
    void remove(const TargetRecord& record);
    /// Moves a record to another team: its team ID changes and the registry files it anew.
    void SetNewTeam(TargetRecord& record, int32_t teamID);
    bool contains(const TargetRecord& record) const;
    /// Records of one team, in registration order.
    std::vector<TargetRecord*> team(int32_t teamID) const;
    /// Every registered record, in registration order.
    const std::vector<engine::Ref<TargetRecord>>& records() const { return records_; }
    /// The player's record (the first registered one marked `isPlayer` or on an object tagged "Player"), or null.
    TargetRecord* playerRecord() const;
    /// The nearest registered record hostile to `looker` (by its enemy team IDs), within `range` of `from`;
    /// null when there is none. Sight is not checked.
    TargetRecord* nearestEnemy(const TargetRecord& looker, const engine::Vec3& from, float range) const;

    void awake() override;
    void onDestroy() override;

private:
    void prune();
    std::vector<engine::Ref<TargetRecord>> records_;
    bool madeOnDemand_ = false;  // by `ensure`, for records that woke before the scene's own controller
};

}  // namespace squadai
