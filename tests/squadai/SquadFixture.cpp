/*
 * Builds the scene that each squad test runs in. The constructor clears shared static state and
 * registers the types, then puts the physics system, the squad controller, the floor and two
 * object pools into the world. The builder methods add walls, a player, agents and cover points on
 * request. Guns made by agent() draw on the two shared pools, so the constructor must have filled
 * in those pointers first. Agents and pools are wired while inactive and switched on as the last
 * step, so their components wake with references already set.
 */
#include "SquadFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "squadai/Projectile.h"
#include "squadai/SquadTypes.h"

namespace squadai::test {

// Needs an Agent that came from agent(), because a default-constructed one has a null root.
engine::Vec3 Agent::position() const { return root->transform().position(); }

namespace {

// The function-local static runs its lambda on the first call only, so the types are registered
// once per process however many fixtures are built.
void registerOnce() {
    static const bool done = [] {
        engine::registerCoreTypes();
        engine::registerPhysicsTypes();
        engine::registerAnimTypes();
        engine::registerAudioTypes();
        registerSquadTypes();
        engine::Registry::instance().define<CountingGun>("CountingGun").base<AgentGun>();
        return true;
    }();
    (void)done;
}

// A limb: a collider on a kinematic body that a ragdoll release lets fall.
HitBox& limb(engine::GameObject& root, const char* name, const engine::Vec3& at, float radius, float multiplier) {
    engine::GameObject& part = root.world().createObject(name, &root);
    // The offset is relative to the root: with an unrotated agent at (3, 0, 0), the body box at
    // height 1.1 sits at (3, 1.1, 0).
    part.transform().setLocalPosition(at);
    part.setTag("HitBox");
    part.addComponent<engine::SphereCollider>()->setRadius(radius);
    engine::Rigidbody* body = part.addComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    HitBox* box = part.addComponent<HitBox>();
    box->damageMultiplier = multiplier;
    return *box;
}

ObjectPool& pool(engine::World& world, const char* name, bool projectile) {
    engine::GameObject& holder = world.createObject(name);
    engine::GameObject& item = world.createObject(std::string(name) + "Item", &holder);
    if (projectile) {
        item.addComponent<Projectile>();
    }
    // The template stays off for good, so it does not act as a live projectile or flash in the
    // scene.
    item.setActive(false);
    holder.setActive(false);  // the pool fills itself when it wakes, after its template is set
    ObjectPool* p = holder.addComponent<ObjectPool>();
    p->prefab = &item;
    p->initialSize = 4;
    p->lifeTime = projectile ? 0.0f : 0.05f;
    holder.setActive(true);
    return *p;
}

}  // namespace

SquadTest::SquadTest() {
    engine::resetStatics();
    registerOnce();
    // A fixed seed makes the random draws repeat from one test to the next, whatever order they
    // run in.
    engine::Random::seed(7);
    // These hooks are static and outlive a fixture, so one left by an earlier test would still
    // steer this controller.
    SquadController::frozenWhen = nullptr;
    SquadController::removeDeadAgentsWhen = nullptr;
    physics = &world.addSystem<engine::Physics>();
    controller = world.createObject("SquadController").addComponent<SquadController>();
    // The box is centred at -0.5 and is 1 high, so its top lies at y = 0 and anything placed at
    // height 0 stands on it.
    wall("Floor", {0, -0.5f, 0}, {200, 1, 200});
    bullets = &pool(world, "Bullets", true);
    flashes = &pool(world, "Flashes", false);
}

SquadTest::~SquadTest() {
    // A hook set by a test may capture its locals, which are gone once the test ends.
    SquadController::frozenWhen = nullptr;
    SquadController::removeDeadAgentsWhen = nullptr;
}

// The position is the centre of the box, not its foot: a wall 2 high that stands on the floor
// needs y = 1.
engine::GameObject& SquadTest::wall(const std::string& name, const engine::Vec3& position, const engine::Vec3& size) {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

TargetRecord& SquadTest::player(const engine::Vec3& position) {
    engine::GameObject& o = world.createObject("Player");
    o.setTag("Player");
    o.transform().setPosition(position);
    engine::CapsuleCollider* capsule = o.addComponent<engine::CapsuleCollider>();
    capsule->setHeight(1.8f);
    capsule->setRadius(0.4f);
    // Half of the 1.8 height, so the capsule spans 0 to 1.8 above the object's position, which is
    // therefore at the feet.
    capsule->setCenter({0, 0.9f, 0});
    engine::GameObject& chest = world.createObject("Chest", &o);
    chest.transform().setLocalPosition({0, 1.3f, 0});
    TargetRecord* record = o.addComponent<TargetRecord>();
    record->teamID = 2;
    record->alliedTeamIDs = {2};
    record->enemyTeamIDs = {1, 0, 3};
    record->looks = false;
    record->isPlayer = true;
    // Aiming at the root would mean aiming at the feet, so a child 1.3 up serves as the target.
    record->aimPoint = &chest;
    return *record;
}

Agent SquadTest::agent(const std::string& name, const engine::Vec3& position, Side side) {
    Agent a;
    engine::GameObject& root = world.createObject(name);
    root.setActive(false);  // every part is in place before anything wakes
    root.transform().setPosition(position);
    a.root = &root;
    a.bodyBox = &limb(root, "Body", {0, 1.1f, 0}, 0.35f, 1.0f);
    a.headBox = &limb(root, "NeckHead", {0, 1.7f, 0}, 0.15f, 4.0f);
    a.record = root.addComponent<TargetRecord>();
    a.record->aimPoint = &a.bodyBox->gameObject();
    a.record->eye = &a.headBox->gameObject();
    if (side == Side::Enemy) {
        a.record->teamID = 1;
        a.record->alliedTeamIDs = {1};
        a.record->enemyTeamIDs = {0, 2, 3};
    } else {
        a.record->teamID = 2;
        a.record->alliedTeamIDs = {2};
        a.record->enemyTeamIDs = {1, 0, 3};
    }
    a.health = root.addComponent<AgentHealth>();
    a.coverFinder = root.addComponent<CoverFinder>();
    a.aim = root.addComponent<AimController>();
    a.aim->spineBone = &a.bodyBox->gameObject();
    a.mind = root.addComponent<BehaviourController>();
    a.mind->idleBehaviour = IdleBehaviour::None;
    engine::GameObject& gunObject = world.createObject("Gun", &root);
    // With the muzzle's own offset added, shots leave from (0.2, 1.35, 0.7) relative to the root.
    gunObject.transform().setLocalPosition({0.2f, 1.35f, 0.3f});
    engine::GameObject& muzzle = world.createObject("Muzzle", &gunObject);
    muzzle.transform().setLocalPosition({0, 0, 0.4f});
    a.gun = gunObject.addComponent<CountingGun>();
    a.gun->bulletSpawnPoint = &muzzle;
    a.gun->projectilePool = bullets;
    a.gun->muzzleFlashPool = flashes;
    a.gun->spread = 0.0f;
    root.setActive(true);
    return a;
}

CoverPoint& SquadTest::coverPoint(const engine::Vec3& position) {
    engine::GameObject& o = world.createObject("Cover");
    o.transform().setPosition(position);
    return *o.addComponent<CoverPoint>();
}

}  // namespace squadai::test
