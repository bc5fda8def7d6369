/*
 * Runs one agent's decisions and hands the results to its legs, gun and aim. update() works every
 * frame: it applies the squad freeze, calls decide() when nextDecision_ has come, then ticks the
 * movement driver and turns the body. decide() picks by rank: an override, a visible enemy, a
 * hunt, then idle. Goals reach the legs through moveTo(), which filters out repeats. The game's
 * calls mostly change flags and set nextDecision_ to zero, so their effect comes with the next
 * update(). connect() must have run before any of this, since it finds the parts and builds the
 * driver.
 */
#include "squadai/BehaviourController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "squadai/AgentGun.h"
#include "squadai/AimController.h"
#include "squadai/CoverFinder.h"
#include "squadai/CoverPoint.h"
#include "squadai/SquadController.h"
#include "squadai/SquadLeader.h"
#include "squadai/TargetRecord.h"

namespace squadai {

namespace {
constexpr float kArrivedAtNode = 1.0f;     // metres from a patrol node that count as there
constexpr float kRepathDistance = 0.5f;    // a destination moved less than this is not given again
constexpr float kBodyTurnSpeed = 540.0f;   // degrees a second while walking
float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return engine::math::length(engine::Vec3(d.x, 0.0f, d.z));
}
}  // namespace

// The climb through the parents finds a mind on the object or above it. Failing that, the search
// starts again from the object that holds the target record and goes down, which reaches a mind on
// a different branch of the same body.
BehaviourController* BehaviourController::of(const engine::GameObject& object) {
    if (BehaviourController* mind = object.getComponentInParent<BehaviourController>()) {
        return mind;
    }
    const TargetRecord* record = TargetRecord::of(object);
    const engine::GameObject& root = record != nullptr ? record->gameObject() : object;
    return root.getComponentInChildren<BehaviourController>(true);
}

// connect() calls this before record_ is filled, so the fallback looks the record up afresh
// instead of reading the field.
engine::GameObject& BehaviourController::bodyObject() const {
    if (engine::GameObject* b = body.get()) {
        return *b;
    }
    if (TargetRecord* record = TargetRecord::of(gameObject())) {
        return record->gameObject();
    }
    return gameObject();
}

TargetRecord* BehaviourController::target() const { return target_.get(); }
CoverPoint* BehaviourController::cover() const { return cover_.get(); }

void BehaviourController::awake() {
    // A clone starts with nothing of the original's state.
    target_ = nullptr;
    cover_ = nullptr;
    activity_ = AgentActivity::Idle;
    halted_ = false;
    hasOverride_ = false;
    engageOrdered_ = false;
    connect();
    home_ = bodyObject().transform().position();
}

void BehaviourController::connect() {
    engine::GameObject& root = bodyObject();
    movement_.driver = makeMovementDriver(root);
    // A new driver has been given no goal. If the old flag stayed set, moveTo() could take a
    // nearby destination as already given and the new legs would not hear of it.
    hasDestination_ = false;
    record_ = root.getComponent<TargetRecord>();
    gun_ = root.getComponentInChildren<AgentGun>(true);
    aim_ = root.getComponentInChildren<AimController>(true);
    coverFinder_ = root.getComponentInChildren<CoverFinder>(true);
    const SquadController* controller = SquadController::instance.get();
    // Without a controller the mask has every bit set except bit 2.
    sightMask_ = controller != nullptr ? controller->sightMask : static_cast<int32_t>(~(1u << 2));
}

void BehaviourController::start() { nextDecision_ = 0.0f; }

// A halted agent keeps its legs stopped when it is enabled again; Reinitialization() has to clear
// halted_ first.
void BehaviourController::onEnable() {
    if (movement() != nullptr && !halted_) {
        movement()->resume();
    }
}

void BehaviourController::onDisable() {
    if (movement() != nullptr) {
        movement()->stop();
    }
    clearOrders();
}

// Drops the target from the gun, the aim and the mind together, so none of them goes on with an
// enemy the others have left. The cover, the last known position and the override are left alone.
void BehaviourController::clearOrders() {
    if (AgentGun* gun = gun_.get()) {
        gun->setTarget(nullptr);
    }
    if (AimController* aim = aim_.get()) {
        aim->clearTarget();
    }
    target_ = nullptr;
}

// --- the game's calls ---

void BehaviourController::SetIdleBehaviour(IdleBehaviour behaviour) {
    idleBehaviour = behaviour;
    // In any other activity the new value is just stored, and decideIdle() reads it once the agent
    // is idle again.
    if (activity_ == AgentActivity::Idle) {
        resetIdle();
        nextDecision_ = 0.0f;
    }
}

// Giving up the cover frees the point for others if the agent becomes a berserker, and makes a
// tactical agent search again at its next engage decision, because decideTactical() searches
// whenever cover_ is empty.
void BehaviourController::SetAgentType(AgentType type) {
    agentType = type;
    releaseCover();
}

void BehaviourController::CancelOverrideBehaviour() {
    hasOverride_ = false;
    if (activity_ == AgentActivity::Override) {
        // Idle is a placeholder here: the decision due at the next update() may turn it into
        // Engage.
        activity_ = AgentActivity::Idle;
        resetIdle();
    }
    nextDecision_ = 0.0f;
}

void BehaviourController::ReloadDefaultBehaviours() {
    hasOverride_ = false;
    engageOrdered_ = false;
    hasLastKnown_ = false;
    releaseCover();
    clearOrders();
    resetIdle();
    // A halted agent stays Dead; the rest of its state is still cleared.
    if (!halted_) {
        activity_ = AgentActivity::Idle;
    }
    nextDecision_ = 0.0f;
}

// During an override the order is kept in engageOrdered_ and takes effect once the override is
// cancelled.
void BehaviourController::StartEngaging() {
    engageOrdered_ = true;
    if (!halted_ && !hasOverride_) {
        activity_ = AgentActivity::Engage;
    }
    nextDecision_ = 0.0f;
}

void BehaviourController::SetPatrolNode(engine::Ref<engine::GameObject> node) {
    patrolRoute.clear();
    if (node) {
        patrolRoute.push_back(node);
    }
    // An index of -1 makes patrol() begin at the first node of the new route.
    patrolIndex_ = -1;
}

void BehaviourController::SetKeyPosition(engine::Ref<engine::GameObject> node) { keyPosition = node; }

// An override given to a halted agent does not outlast its respawn, because Reinitialization()
// clears it through ReloadDefaultBehaviours().
void BehaviourController::OverrideMoveTo(engine::Vec3 position) {
    hasOverride_ = true;
    override_ = position;
    if (!halted_) {
        activity_ = AgentActivity::Override;
    }
    nextDecision_ = 0.0f;
}

void BehaviourController::Stop() {
    halted_ = true;
    activity_ = AgentActivity::Dead;
    if (movement() != nullptr) {
        movement()->stop();
    }
    releaseCover();
    clearOrders();
}

// connect() comes before the reload so that clearOrders() reaches the gun and aim found now. The
// legs need no resume here: with halted_ false, update() resumes a stopped driver unless the squad
// is frozen.
void BehaviourController::Reinitialization() {
    halted_ = false;
    connect();
    home_ = bodyObject().transform().position();
    activity_ = AgentActivity::Idle;
    ReloadDefaultBehaviours();
}

// --- the decision cycle ---

void BehaviourController::update() {
    MovementDriver* legs = movement();
    if (halted_ || legs == nullptr) {
        return;
    }
    // The freeze is compared with the driver's own state, so stop and resume are sent on a change
    // and not every frame. Decisions go on during a freeze; their goals wait in the stopped legs.
    const bool frozen = SquadController::isFrozen();
    if (frozen && !legs->stopped()) {
        legs->stop();
    } else if (!frozen && legs->stopped()) {
        legs->resume();
    }
    const float now = engine::Time::now();
    if (now >= nextDecision_) {
        // Counted from the current time, so a late frame does not cause a burst of catch-up
        // decisions: with 0.25 s, a decision made at 10.30 puts the next at 10.55.
        nextDecision_ = now + decisionInterval;
        decide();
    }
    const float dt = engine::Time::delta();
    legs->tick(dt);
    faceWhereItWalks(dt);
}

void BehaviourController::faceWhereItWalks(float seconds) {
    const AimController* aim = aim_.get();
    const bool aiming = aim != nullptr && aim->isActiveAndEnabled() && aim->hasTarget();
    MovementDriver& legs = *movement();
    legs.setTurnsBody(!aiming);  // while aiming, the aim turns the body
    // The body is turned here just when neither the aim nor the driver does it; two of them
    // writing the rotation would fight each other.
    if (aiming || legs.turnsBody()) {
        return;
    }
    const engine::Vec3 v = legs.velocity();
    const engine::Vec3 heading(v.x, 0.0f, v.z);
    // Below 0.1 m/s the velocity gives no usable heading, so the body keeps its facing.
    if (engine::math::length(heading) < 0.1f) {
        return;
    }
    engine::Transform& t = bodyObject().transform();
    // The turn is capped per frame: at 540 degrees a second, a 0.02 s frame turns at most 10.8
    // degrees.
    t.setRotation(engine::math::rotateTowards(t.rotation(), engine::math::lookRotation(heading),
                                              kBodyTurnSpeed * seconds));
}

void BehaviourController::decide() {
    TargetRecord* self = record_.get();
    TargetRecord* enemy = self != nullptr && self->isActiveAndEnabled() ? self->nearestVisibleEnemy() : nullptr;
    if (enemy != nullptr) {
        // Recorded before the override branch, so an agent that saw an enemy during an override
        // goes hunting for it after the cancel.
        lastKnown_ = enemy->aimPosition();
        hasLastKnown_ = true;
    }
    if (hasOverride_) {
        activity_ = AgentActivity::Override;
        moveTo(override_, runSpeed);
        // An override governs the legs alone; gun and aim still follow the visible enemy.
        target_ = enemy;
        if (gun_) {
            gun_->setTarget(enemy);
        }
        if (aim_) {
            enemy != nullptr ? aim_->setTarget(enemy) : aim_->clearTarget();
        }
        return;
    }
    if (enemy != nullptr) {
        activity_ = AgentActivity::Engage;
        decideEngage(*enemy, true);
        return;
    }
    // With the aim cleared, faceWhereItWalks() can turn the body along its path during the hunt or
    // the idle walk.
    clearOrders();
    if (hasLastKnown_ || engageOrdered_) {
        activity_ = AgentActivity::Engage;
        hunt();
        return;
    }
    activity_ = AgentActivity::Idle;
    decideIdle();
}

void BehaviourController::decideEngage(TargetRecord& enemy, bool inSight) {
    target_ = &enemy;
    if (AgentGun* gun = gun_.get()) {
        gun->setTarget(inSight ? &enemy : nullptr);
    }
    if (AimController* aim = aim_.get()) {
        aim->setTarget(&enemy);
    }
    // An agent without a cover finder fights as a berserker whatever its type, which also lets
    // decideTactical() dereference coverFinder_ unchecked.
    if (agentType == AgentType::Berserker || !coverFinder_) {
        decideBerserker(enemy, inSight);
    } else {
        decideTactical(enemy, inSight);
    }
}

void BehaviourController::decideBerserker(TargetRecord& enemy, bool /*inSight*/) {
    const engine::Vec3 at = bodyObject().transform().position();
    if (flatDistance(at, enemy.transform().position()) > closeInDistance) {
        moveTo(enemy.transform().position(), runSpeed);
    } else {
        holdStill();
    }
}

void BehaviourController::decideTactical(TargetRecord& enemy, bool /*inSight*/) {
    CoverFinder& finder = *coverFinder_;
    const engine::Vec3 at = bodyObject().transform().position();
    const engine::Vec3 enemyAt = enemy.transform().position();
    const float now = engine::Time::now();
    // With no cover held, the search runs at every decision. With one held, it waits for
    // coverHoldTime: a cover taken at 20 s is reconsidered at 26 s, and if nothing better turns
    // up, again at 32 s.
    if (!cover_ || now - coverSince_ >= coverHoldTime) {
        if (CoverPoint* next = finder.findCover(at, enemyAt, finder.lastCover())) {
            // The old cover is given up before the new one is claimed, so the agent holds at most
            // one. If the claim fails it has none and falls through to the open-ground case below.
            releaseCover();
            if (next->claim(finder)) {
                cover_ = next;
                // The finder's record outlasts releaseCover(), so the spacing rule still counts
                // from this cover after it is given up.
                finder.setLastCover(next);
            }
        }
        coverSince_ = now;  // no better cover: hold the one there is a while longer
    }
    if (CoverPoint* held = cover_.get()) {
        moveTo(held->transform().position(), runSpeed);
        return;
    }
    // In the open with no cover to take: close to fighting range, then stand and fire.
    if (flatDistance(at, enemyAt) > finder.maxCoverDistanceFromEnemy) {
        moveTo(enemyAt, walkSpeed);
    } else {
        holdStill();
    }
}

// decide() comes here with no enemy in sight. The last known place is tried first, and the wider
// search starts once the agent has reached it.
void BehaviourController::hunt() {
    const engine::Vec3 at = bodyObject().transform().position();
    if (hasLastKnown_) {
        if (flatDistance(at, lastKnown_) > kArrivedAtNode) {
            moveTo(lastKnown_, runSpeed);
            return;
        }
        hasLastKnown_ = false;  // nobody where they were last seen
    }
    const SquadController* controller = SquadController::instance.get();
    const TargetRecord* self = record_.get();
    const TargetRecord* known =
        engageOrdered_ && controller != nullptr && self != nullptr ? controller->nearestEnemy(*self, at, 1e9f) : nullptr;
    if (known != nullptr) {
        moveTo(known->transform().position(), runSpeed);
        return;
    }
    // Without an engage order the idle behaviour begins within this same decision, from a fresh
    // idle state.
    if (!engageOrdered_) {
        activity_ = AgentActivity::Idle;
        resetIdle();
        decideIdle();
        return;
    }
    holdStill();
}

void BehaviourController::decideIdle() {
    releaseCover();
    if (const SquadFollower* follower = bodyObject().getComponent<SquadFollower>()) {
        engine::Vec3 place;
        if (follower->followPosition(place)) {
            const engine::Vec3 at = bodyObject().transform().position();
            // Within the slack no new goal is given and the last one stays in force, which spares
            // the follower a correction for each small move of its leader.
            if (flatDistance(at, place) > follower->slack) {
                moveTo(place, walkSpeed);
            }
            return;
        }
    }
    switch (idleBehaviour) {
        case IdleBehaviour::Patrol:
            patrol();
            break;
        case IdleBehaviour::Wander:
            // The centre is the agent's present position, so its strolls can drift far from the
            // start. Search keeps a fixed centre instead.
            wander(bodyObject().transform().position(), wanderRadius);
            break;
        case IdleBehaviour::Search:
            wander(keyPosition ? keyPosition->transform().position() : home_, searchRadius);
            break;
        case IdleBehaviour::None:
            holdStill();
            break;
    }
}

void BehaviourController::patrol() {
    if (patrolRoute.empty()) {
        holdStill();
        return;
    }
    const int count = static_cast<int>(patrolRoute.size());
    // Catches both the -1 left by a reset and an index past the end after the public route was
    // shortened.
    if (patrolIndex_ < 0 || patrolIndex_ >= count) {
        patrolIndex_ = 0;
    }
    const engine::GameObject* node = patrolRoute[static_cast<size_t>(patrolIndex_)].get();
    if (node == nullptr) {
        // An empty entry is skipped; the next decision tries the following node.
        patrolIndex_ = (patrolIndex_ + 1) % count;
        return;
    }
    const engine::Vec3 at = bodyObject().transform().position();
    const engine::Vec3 goal = node->transform().position();
    const float now = engine::Time::now();
    if (flatDistance(at, goal) <= kArrivedAtNode) {
        if (count == 1) {
            holdStill();  // a single node is a post to hold
            return;
        }
        // Zero means no pause is running. Arriving at 30.0 s with a pause of 1.5 s sets 31.5, and
        // the first decision from then on clears it and moves on, wrapping from the last node to
        // the first.
        if (pauseUntil_ <= 0.0f) {
            pauseUntil_ = now + idlePause;
        }
        if (now < pauseUntil_) {
            holdStill();
            return;
        }
        pauseUntil_ = 0.0f;
        patrolIndex_ = (patrolIndex_ + 1) % count;
        node = patrolRoute[static_cast<size_t>(patrolIndex_)].get();
        if (node == nullptr) {
            return;
        }
    }
    moveTo(node->transform().position(), walkSpeed);
}

void BehaviourController::wander(const engine::Vec3& around, float radius) {
    MovementDriver& legs = *movement();
    const float now = engine::Time::now();
    // strolling_ marks a walk under way. Its end starts the pause, and a new point is drawn once
    // the pause is over.
    if (strolling_) {
        if (!legs.arrived()) {
            return;
        }
        strolling_ = false;
        pauseUntil_ = now + idlePause;
    }
    if (now < pauseUntil_) {
        return;
    }
    // The point is drawn from a square, so with a radius of 12 a corner lies about 17 m away.
    const engine::Vec3 point = around + engine::Vec3(engine::Random::range(-radius, radius), 0.0f,
                                                     engine::Random::range(-radius, radius));
    // A point off the walkable ground is refused; the next decision picks another.
    strolling_ = moveTo(point, walkSpeed);
}

bool BehaviourController::moveTo(const engine::Vec3& destination, float speed) {
    MovementDriver& legs = *movement();
    // The speed is set before the early return, so a change from walking to running works even
    // when the goal stays the same.
    legs.setSpeed(speed);
    // Measured from the last goal given, so small moves add up: a target moving 0.2 m per decision
    // gets a new path at the third, 0.6 m away.
    if (hasDestination_ && engine::math::distance(destination, destination_) < kRepathDistance) {
        return true;
    }
    if (!legs.setDestination(destination)) {
        hasDestination_ = false;
        return false;
    }
    hasDestination_ = true;
    destination_ = destination;
    return true;
}

// Standing still is a goal at the agent's own feet, not a stop(), because update() would resume
// stopped legs on the next frame.
void BehaviourController::holdStill() { moveTo(bodyObject().transform().position(), walkSpeed); }

void BehaviourController::releaseCover() {
    // The claim was made in the finder's name, so it has to be released with the same finder.
    if (CoverPoint* held = cover_.get(); held != nullptr && coverFinder_) {
        held->release(*coverFinder_);
    }
    cover_ = nullptr;
}

void BehaviourController::resetIdle() {
    strolling_ = false;
    pauseUntil_ = 0.0f;
    patrolIndex_ = -1;
}

}  // namespace squadai
