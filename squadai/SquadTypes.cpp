/*
 * Describes the module's enums and components to the engine's registry by name: which members are
 * fields, which methods are operations, and which values can only be read. Each enum has a table
 * pairing names with numbers, while the components are registered in four groups.
 * `registerSquadTypes` is the one way in and runs the groups a single time, however often it is
 * called. The registered names are plain strings, so renaming a C++ member leaves its registered
 * name as it was.
 */
#include "squadai/SquadTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "squadai/AgentAnimation.h"
#include "squadai/AgentGun.h"
#include "squadai/AgentHealth.h"
#include "squadai/AgentSound.h"
#include "squadai/AimController.h"
#include "squadai/BehaviourController.h"
#include "squadai/CoverFinder.h"
#include "squadai/CoverPoint.h"
#include "squadai/HitBox.h"
#include "squadai/ObjectPool.h"
#include "squadai/Projectile.h"
#include "squadai/SquadController.h"
#include "squadai/SquadLeader.h"
#include "squadai/TargetRecord.h"

// These four definitions stand before `namespace squadai` opens because a member of an `engine`
// template specialisation cannot be defined from inside an unrelated namespace.
const engine::EnumInfo& engine::EnumTraits<squadai::IdleBehaviour>::info() {
    // A function-local static is built on the first call and lasts until the program ends, so the
    // reference returned stays valid.
    static const EnumInfo e{"IdleBehaviour", {{"None", 0}, {"Search", 1}, {"Patrol", 2}, {"Wander", 3}}};
    return e;
}
// The numbers are written out by hand and must agree with the enum's own values; otherwise a name
// would select a different enumerator.
const engine::EnumInfo& engine::EnumTraits<squadai::AgentType>::info() {
    static const EnumInfo e{"AgentType", {{"Berserker", 0}, {"Tactical", 1}}};
    return e;
}
// Each name carries its own number, so the order of the entries does not set their values, and a
// new entry needs a number of its own.
const engine::EnumInfo& engine::EnumTraits<squadai::CoverSeekMethod>::info() {
    static const EnumInfo e{"CoverSeekMethod", {{"Nearest", 0}, {"AwayFromTarget", 1}, {"AdvanceTowardTarget", 2}}};
    return e;
}
const engine::EnumInfo& engine::EnumTraits<squadai::AgentActivity>::info() {
    static const EnumInfo e{"AgentActivity", {{"Idle", 0}, {"Override", 1}, {"Engage", 2}, {"Dead", 3}}};
    return e;
}

namespace squadai {
namespace {

using engine::Registry;


// The two switches are static fields because they belong to the class, not to one controller.
// Their function bindings are not registered, and that matters when the switches are set by name:
// `Frozen` is or'ed with its function, while `RemoveDeadAgents` has no effect as long as a
// function is installed.
void registerController() {
    Registry::instance()
        .define<SquadController>("SquadController")
        .field("sightMask", &SquadController::sightMask)
        .staticField("Frozen", &SquadController::Frozen)
        .staticField("RemoveDeadAgents", &SquadController::RemoveDeadAgents);
    // The definition is held in a variable so that the read-only value can be added after the
    // chain of fields and operations.
    auto record = Registry::instance().define<TargetRecord>("TargetRecord");
    // The string is the name the registry knows, and it may differ from the member's: `checkSight`
    // is registered as `CheckSight`.
    record
        .field("teamID", &TargetRecord::teamID)
        .field("alliedTeamIDs", &TargetRecord::alliedTeamIDs)
        .field("enemyTeamIDs", &TargetRecord::enemyTeamIDs)
        .field("noticeDistance", &TargetRecord::noticeDistance)
        .field("sightCheckInterval", &TargetRecord::sightCheckInterval)
        .field("looks", &TargetRecord::looks)
        .field("isPlayer", &TargetRecord::isPlayer)
        .field("aimPoint", &TargetRecord::aimPoint)
        .field("eye", &TargetRecord::eye)
        .field("eyeHeight", &TargetRecord::eyeHeight)
        .field("attackerMemory", &TargetRecord::attackerMemory)
        .op("SetNewTeam", &TargetRecord::SetNewTeam)
        .op("Reinitialization", &TargetRecord::Reinitialization)
        .op("CheckSight", &TargetRecord::checkSight);
    // Gives out only the number of visible enemies, not the list, narrowed from `size_t` to a
    // 32-bit integer.
    record.readOnly("visibleEnemyCount", [](const TargetRecord& r) { return static_cast<int32_t>(r.visibleEnemies().size()); });
}

// Registers the deciding side of an agent: its behaviour controller, its search for cover and its
// squad links.
void registerBehaviour() {
    auto behaviour = Registry::instance().define<BehaviourController>("BehaviourController");
    // `idleBehaviour` and `agentType` appear both as fields and through setter operations. A field
    // is a bare member pointer, so writing it does not run the setter.
    behaviour
        .field("idleBehaviour", &BehaviourController::idleBehaviour)
        .field("agentType", &BehaviourController::agentType)
        .field("patrolRoute", &BehaviourController::patrolRoute)
        .field("keyPosition", &BehaviourController::keyPosition)
        .field("walkSpeed", &BehaviourController::walkSpeed)
        .field("runSpeed", &BehaviourController::runSpeed)
        .field("wanderRadius", &BehaviourController::wanderRadius)
        .field("searchRadius", &BehaviourController::searchRadius)
        .field("closeInDistance", &BehaviourController::closeInDistance)
        .field("decisionInterval", &BehaviourController::decisionInterval)
        .field("idlePause", &BehaviourController::idlePause)
        .field("coverHoldTime", &BehaviourController::coverHoldTime)
        .field("body", &BehaviourController::body)
        .op("SetIdleBehaviour", &BehaviourController::SetIdleBehaviour)
        .op("SetAgentType", &BehaviourController::SetAgentType)
        .op("CancelOverrideBehaviour", &BehaviourController::CancelOverrideBehaviour)
        .op("ReloadDefaultBehaviours", &BehaviourController::ReloadDefaultBehaviours)
        .op("StartEngaging", &BehaviourController::StartEngaging)
        .op("SetPatrolNode", &BehaviourController::SetPatrolNode)
        .op("SetKeyPosition", &BehaviourController::SetKeyPosition)
        .op("OverrideMoveTo", &BehaviourController::OverrideMoveTo)
        .op("Stop", &BehaviourController::Stop)
        .op("Reinitialization", &BehaviourController::Reinitialization);
    // A reading of what the controller is doing, with no matching field to write; the operations
    // above, such as `StartEngaging`, are there to steer it.
    behaviour.readOnly("activity", [](const BehaviourController& b) { return b.activity(); });
    Registry::instance().define<CoverPoint>("CoverPoint").field("crouch", &CoverPoint::crouch);
    Registry::instance()
        .define<CoverFinder>("CoverFinder")
        .field("coverSeekMethod", &CoverFinder::coverSeekMethod)
        .field("maxDistanceToCover", &CoverFinder::maxDistanceToCover)
        .field("minDistanceBetweenCovers", &CoverFinder::minDistanceBetweenCovers)
        .field("minCoverDistanceFromEnemy", &CoverFinder::minCoverDistanceFromEnemy)
        .field("maxCoverDistanceFromEnemy", &CoverFinder::maxCoverDistanceFromEnemy)
        .field("minAdvance", &CoverFinder::minAdvance);
    // Writing `followers` by name does not set the followers' `leader`. `SquadLeader::start` does
    // that once, so a list changed later needs `setFollowers`, which is not registered.
    Registry::instance()
        .define<SquadLeader>("SquadLeader")
        .field("followers", &SquadLeader::followers);
    // `leader` can be set here directly, but a leader that lists this follower overwrites it in
    // its `start`.
    Registry::instance()
        .define<SquadFollower>("SquadFollower")
        .field("leader", &SquadFollower::leader)
        .field("spacing", &SquadFollower::spacing)
        .field("slack", &SquadFollower::slack);
}

// Registers what an agent's body does: taking damage, aiming, animating and sounding.
void registerBody() {
    auto health = Registry::instance().define<AgentHealth>("AgentHealth");
    health
        .field("health", &AgentHealth::health)
        .field("shields", &AgentHealth::shields)
        .field("shieldsBlockDamage", &AgentHealth::shieldsBlockDamage)
        .field("useDeathAnimation", &AgentHealth::useDeathAnimation)
        .field("bodyRemovalDelay", &AgentHealth::bodyRemovalDelay)
        .op("GoLimp", &AgentHealth::goLimp)
        .op("Revive", &AgentHealth::revive);
    // Limpness can be read but not written as a field; `GoLimp` is the operation offered for it.
    health.readOnly("limp", [](const AgentHealth& h) { return h.limp(); });
    // The name `health` stands for `healthRef` here and for the `health` member on `AgentHealth`.
    // The two do not clash, because field names belong to the type they are registered on.
    Registry::instance()
        .define<HitBox>("HitBox")
        .field("damageMultiplier", &HitBox::damageMultiplier)
        .field("health", &HitBox::healthRef)
        .op("ApplyDamage", &HitBox::ApplyDamage)
        .op("AddForceVector", &HitBox::AddForceVector);
    // The target point is not a field: by name it is set and cleared only through the two
    // operations.
    Registry::instance()
        .define<AimController>("AimController")
        .field("spineBone", &AimController::spineBone)
        .field("turnSpeed", &AimController::turnSpeed)
        .field("maxSpinePitch", &AimController::maxSpinePitch)
        .field("aimTolerance", &AimController::aimTolerance)
        .field("body", &AimController::body)
        .op("SetTargetPoint", &AimController::setTargetPoint)
        .op("ClearTarget", &AimController::clearTarget);
    // The parameters and triggers are registered as data, so an agent can be fitted to a different
    // animator without a change to the code.
    Registry::instance()
        .define<AgentAnimation>("AgentAnimation")
        .field("animator", &AgentAnimation::animator)
        .field("speedParameter", &AgentAnimation::speedParameter)
        .field("aimParameter", &AgentAnimation::aimParameter)
        .field("crouchParameter", &AgentAnimation::crouchParameter)
        .field("fireTrigger", &AgentAnimation::fireTrigger)
        .field("reloadTrigger", &AgentAnimation::reloadTrigger)
        .field("hitTrigger", &AgentAnimation::hitTrigger)
        .field("deathTrigger", &AgentAnimation::deathTrigger);
    Registry::instance()
        .define<AgentSound>("AgentSound")
        .field("gunshot", &AgentSound::gunshot)
        .field("hurt", &AgentSound::hurt);
}

// Registers the shooting chain: the gun, the pools it refers to, and the bullet.
void registerWeapons() {
    auto gun = Registry::instance().define<AgentGun>("AgentGun");
    // The smallest and largest burst sizes, and the shortest and longest pauses, are separate
    // fields. Nothing here ties a pair together, so whoever sets one must keep it in order with
    // the other.
    gun
        .field("bulletSpawnPoint", &AgentGun::bulletSpawnPoint)
        .field("flashPoint", &AgentGun::flashPoint)
        .field("projectilePool", &AgentGun::projectilePool)
        .field("muzzleFlashPool", &AgentGun::muzzleFlashPool)
        .field("damagePerBullet", &AgentGun::damagePerBullet)
        .field("bulletSpeed", &AgentGun::bulletSpeed)
        .field("bulletForce", &AgentGun::bulletForce)
        .field("minBurstShots", &AgentGun::minBurstShots)
        .field("maxBurstShots", &AgentGun::maxBurstShots)
        .field("timeBetweenShots", &AgentGun::timeBetweenShots)
        .field("minTimeBetweenBursts", &AgentGun::minTimeBetweenBursts)
        .field("maxTimeBetweenBursts", &AgentGun::maxTimeBetweenBursts)
        .field("clipSize", &AgentGun::clipSize)
        .field("reloadTime", &AgentGun::reloadTime)
        .field("spread", &AgentGun::spread)
        .field("range", &AgentGun::range)
        .field("checkForFriendlyFire", &AgentGun::checkForFriendlyFire)
        .field("friendlyTag", &AgentGun::friendlyTag)
        .op("Reload", &AgentGun::Reload);
    // Ammunition and the shot count are the gun's own running state, so they can be read but not
    // set by name.
    gun.readOnly("ammo", [](const AgentGun& g) { return g.ammo(); });
    gun.readOnly("shotsFired", [](const AgentGun& g) { return g.shotsFired(); });
    // `initialSize` is read only in `awake`, so changing it later does nothing for that pool. The
    // other three are read as the pool works: lowering `maxSize` below the current size stops
    // growth but removes no items.
    Registry::instance()
        .define<ObjectPool>("ObjectPool")
        .field("prefab", &ObjectPool::prefab)
        .field("initialSize", &ObjectPool::initialSize)
        .field("maxSize", &ObjectPool::maxSize)
        .field("lifeTime", &ObjectPool::lifeTime);
    // `launch` overwrites `damage`, `teamID`, `shooter`, `speed` and `force`, so values set here
    // for those last only until the bullet is sent off. `lifeTime` and `hitMask` are left alone by
    // it and carry over from flight to flight.
    Registry::instance()
        .define<Projectile>("Projectile")
        .field("damage", &Projectile::damage)
        .field("teamID", &Projectile::teamID)
        .field("shooter", &Projectile::shooter)
        .field("speed", &Projectile::speed)
        .field("force", &Projectile::force)
        .field("lifeTime", &Projectile::lifeTime)
        .field("hitMask", &Projectile::hitMask);
}

}  // namespace

void registerSquadTypes() {
    // The initialiser of a local static runs on the first call only, and the language makes other
    // threads wait until it has finished. Later calls therefore define no type a second time. The
    // value itself is not needed, and the cast to void keeps the compiler from warning about that.
    static const bool done = [] {
        // Each type is defined in just one of the four groups, and no group looks up what another
        // has registered. A new component belongs in one of them, or in a new function called from
        // here.
        registerController();
        registerBehaviour();
        registerBody();
        registerWeapons();
        return true;
    }();
    (void)done;
}

}  // namespace squadai
