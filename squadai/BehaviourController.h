#pragma once
// The agent's mind: decides and runs its behaviours.
//
// - Idle (no enemy in sight): Search roams around its key position (its start when unset), Patrol walks the
//   patrol route node by node (a single node: goes there and holds it), Wander strolls to random points around
//   where it stands. A follower in a squad keeps near its leader instead.
// - Engage (an enemy seen, or `StartEngaging` called): a berserker runs at its target and fires on the move; a
//   tactical agent takes the cover its cover finder picks and fires from there, picking a new cover as the fight
//   moves. An enemy lost from sight is looked for where it was last seen; after that an agent ordered to engage
//   heads for the nearest enemy it knows of, and any other goes back to its idle behaviour.
// - Override: a behaviour given from outside (`OverrideMoveTo`) that runs until it is cancelled.
//
// Decisions are made every `decisionInterval` seconds; movement runs every frame. While the controller's freeze
// switch reads true the agent stands still. A disabled controller stops the legs and decides nothing; `Stop`
// (death) does the same until `Reinitialization`.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "squadai/MovementDriver.h"
#include "squadai/SquadTypes.h"

namespace engine {
class GameObject;
}

namespace squadai {

class AgentGun;
class AimController;
class CoverFinder;
class CoverPoint;
class TargetRecord;

class BehaviourController : public engine::Component {
public:
    IdleBehaviour idleBehaviour = IdleBehaviour::Wander;
    AgentType agentType = AgentType::Tactical;
    /// Nodes of the patrol route, walked in order and round again.
    std::vector<engine::Ref<engine::GameObject>> patrolRoute;
    /// The place a searching agent starts from and comes back to; its own start when unset.
    engine::Ref<engine::GameObject> keyPosition;
    float walkSpeed = 1.6f;
    float runSpeed = 4.0f;
    float wanderRadius = 12.0f;
    float searchRadius = 20.0f;
    /// A berserker closes in to this distance of its target; nearer it stands and fires.
    float closeInDistance = 6.0f;
    /// Seconds between two decisions.
    float decisionInterval = 0.25f;
    /// Seconds an idle agent waits at each point it reaches before it walks on.
    float idlePause = 1.5f;
    /// Seconds a tactical agent stays in one cover before it looks for the next.
    float coverHoldTime = 6.0f;
    /// The body this mind moves; its own object when unset (the mind may live on a child of the body).
    engine::Ref<engine::GameObject> body;

    // --- the game's calls ---
    void SetIdleBehaviour(IdleBehaviour behaviour);
    void SetAgentType(AgentType type);
    /// Drops any override behaviour; the idle behaviour (or the fight) takes over at once.
    void CancelOverrideBehaviour();
    /// Leaves the current behaviour and starts the default ones afresh (idle, engaging when an enemy is seen).
    void ReloadDefaultBehaviours();
    /// Seeks and attacks the enemies of the agent's team, seen or not.
    void StartEngaging();
    /// The patrol route becomes the single node `node`.
    void SetPatrolNode(engine::Ref<engine::GameObject> node);
    void SetKeyPosition(engine::Ref<engine::GameObject> node);
    /// Walks to `position` and holds it until the override is cancelled.
    void OverrideMoveTo(engine::Vec3 position);
    /// Stops every decision and the legs (death); only Reinitialization starts them again.
    void Stop();
    /// After a respawn: reconnects the legs, reloads the default behaviours, takes the controller's sight
    /// layers and restarts the decision cycle.
    void Reinitialization();

    // --- state ---
    AgentActivity activity() const { return activity_; }
    bool engaging() const { return activity_ == AgentActivity::Engage; }
    bool stopped() const { return halted_; }
    TargetRecord* target() const;
    CoverPoint* cover() const;
    MovementDriver* movement() const { return movement_.driver.get(); }
    engine::GameObject& bodyObject() const;
    /// Sight layers taken from the controller at the last (re)initialisation.
    int32_t sightMask() const { return sightMask_; }
    /// The patrol node the agent walks to next (-1 when it does not patrol).
    int patrolIndex() const { return patrolIndex_; }

    /// The controller of the agent that owns `object` (on it, an ancestor or a descendant of the body).
    static BehaviourController* of(const engine::GameObject& object);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void connect();
    void decide();
    void decideIdle();
    void decideEngage(TargetRecord& enemy, bool inSight);
    void decideBerserker(TargetRecord& enemy, bool inSight);
    void decideTactical(TargetRecord& enemy, bool inSight);
    void hunt();
    void patrol();
    void wander(const engine::Vec3& around, float radius);
    bool moveTo(const engine::Vec3& destination, float speed);
    void holdStill();
    void releaseCover();
    void resetIdle();
    void faceWhereItWalks(float seconds);
    void clearOrders();

    MovementSlot movement_;
    engine::Ref<TargetRecord> record_;
    engine::Ref<AgentGun> gun_;
    engine::Ref<AimController> aim_;
    engine::Ref<CoverFinder> coverFinder_;
    engine::Ref<TargetRecord> target_;
    engine::Ref<CoverPoint> cover_;
    AgentActivity activity_ = AgentActivity::Idle;
    bool engageOrdered_ = false;
    bool halted_ = false;
    bool hasOverride_ = false;
    engine::Vec3 override_{0.0f};
    engine::Vec3 home_{0.0f};
    engine::Vec3 lastKnown_{0.0f};
    bool hasLastKnown_ = false;
    int patrolIndex_ = -1;
    float nextDecision_ = 0.0f;
    float pauseUntil_ = 0.0f;
    float coverSince_ = 0.0f;
    bool strolling_ = false;
    bool hasDestination_ = false;
    engine::Vec3 destination_{0.0f};
    int32_t sightMask_ = 0;
};

}  // namespace squadai
