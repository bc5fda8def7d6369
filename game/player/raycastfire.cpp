/*
 * Resolves rifle shots as instant rays and drives the crosshair with a second ray each frame. A
 * shot enters through fire(), which repeats firebullet() and then raises the static shooting flag.
 * firebullet() stores its result in the member hit and picks one handler; the handlers read that
 * member again, so they make sense only right after a successful cast. update() sends the aiming
 * ray into Updatehit, kept apart so that aiming never overwrites a shot, and then ages the flag.
 * start() fills the impact pools and the player and HUD references that both paths use.
 */
#include "game/player/raycastfire.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/hud/LevelCounters.h"
#include "game/hud/UIcontrol.h"
#include "game/enemies/agents/AgentHitBox.h"
#include "game/player/BulletHit.h"
#include "game/common/EffectTemplates.h"
#include "game/player/Finalbullet.h"
#include "game/player/Poolmanager.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"

namespace game {

engine::Ref<raycastfire> raycastfire::_instance;
bool raycastfire::IsShooting = false;
float raycastfire::Lastshottime = -1.0f;

namespace {

constexpr engine::Color kCrosshairOnEnemy{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kCrosshairIdle{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kBalloonCoinsMin = 200;
constexpr int32_t kBalloonCoinsEnd = 400;  // exclusive: 200 to 399 coins

// Leaves `out` untouched when there is no physics world or the ray meets nothing, so after a miss
// the record still holds an older hit. Callers must test the result before reading it.
bool cast(const engine::Transform& from, float range, int32_t mask, RayHitRecord& out) {
    engine::Physics* physics = engine::Physics::current();
    engine::RaycastHit result;
    if (physics == nullptr ||
        !physics->raycast(from.position(), from.forward(), range, static_cast<engine::LayerMask>(mask), result)) {
        return false;
    }
    out = RayHitRecord{result.gameObject, result.point, result.normal, result.distance};
    return true;
}

// Climbs to the topmost ancestor; an object without a parent is its own root. Rays hit single body
// parts, while the "civilian" tag and the position kept for the final bullet are read from the
// root.
engine::GameObject& rootOf(engine::GameObject& object) {
    engine::GameObject* o = &object;
    while (o->parent() != nullptr) {
        o = o->parent();
    }
    return *o;
}

// The effect is moved before it is switched on, so it never shows at the place of its previous
// use.
void placeEffect(engine::GameObject& effect, const RayHitRecord& at) {
    effect.transform().setPositionAndRotation(at.point, upAlong(at.normal));
    effect.setActive(true);
}

}  // namespace

void raycastfire::start() {
    fillPool(Allbulletshots, impactnormal);
    fillPool(Allbulletimpactparticle, impactnormalparticle);
    // Without a player, Damagevalue keeps the value it already has, 10 unless the scene set
    // another.
    if (playercontroller* player = playercontroller::Obj.get()) {
        Damagevalue = player->Assignweapondamagevalue;
        _playercontrollerref = player;
    }
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        _UIcontrolref = hud;
    }
    // Clearing bit 9 of an all-ones mask gives -513 as a signed number; cast() turns it back into
    // a LayerMask. The field is registered, but this line replaces any value loaded into it.
    _layermask = static_cast<int32_t>(~engine::layerBit(kIgnoredLayer));
}

// Appends, so entries the pool already holds stay in front of the new copies.
void raycastfire::fillPool(std::vector<engine::Ref<engine::GameObject>>& pool, const std::string& prefab) {
    for (int i = 0; i < kImpactPoolSize; ++i) {
        engine::GameObject* copy =
            cloneTemplate(prefab, engine::Vec3(0.0f), engine::math::identity(), false);
        if (copy == nullptr) {
            return;  // no template: the pool stays empty and scenery hits show nothing
        }
        pool.emplace_back(copy);
    }
}

// --- the shot ---

void raycastfire::fire() {
    // The rays share one line without spread, and each overwrites hit. With projectilecount at 3,
    // an agent's hit box that stays in the way is damaged three times. A count of 0 casts nothing
    // but still raises the flag below.
    for (int32_t i = 0; i < projectilecount; ++i) {
        firebullet();
    }
    IsShooting = true;
    // Two clocks start here. Lastshottime is static, so another shot component can time the flag
    // out; timeval and Maxtimeval belong to this component. A shot at time 20 sets Maxtimeval to
    // 21.5.
    Lastshottime = engine::Time::now();
    timeval = engine::Time::now();
    Maxtimeval = timeval + kShootingFlagSeconds;
    timing_ = true;
}

// The first matching test decides and the rest are skipped: the "Head" tag, then the enemy layer,
// then the other tags. A head on layer 10 therefore gets CheckHeadShot and not CheckHealth. An
// object that matches nothing absorbs the ray without effect.
void raycastfire::firebullet() {
    if (_playercontrollerref && _playercontrollerref->Finalbulletnow) {
        return;  // the final bullet is flying: the player's shots no longer count
    }
    // The shot goes where the crosshair points: along the aiming camera's line, not from the muzzle, which sits
    // below and beside it (a head over cover took the muzzle's parallel line in the cover's top edge).
    const engine::Transform& line = Cam ? Cam->transform() : transform();
    // The second test covers a record whose object reference is empty, since everything below
    // dereferences it.
    if (!cast(line, kRange, _layermask, hit) || !hit.gameObject) {
        return;
    }
    engine::GameObject& hitObject = *hit.gameObject;
    if (hitObject.compareTag("Head")) {
        hitObject.sendMessageUpwards("CheckHeadShot");
        // Only the blood depends on this lookup; the message and the final bullet's target apply
        // to every "Head" object.
        if (agent::enemyHitBox(hitObject) != nullptr) {
            bleed(hit);
        }
        Finalbullet::Hitobj = &hitObject;
        return;
    }
    if (hitObject.layer() == kEnemyLayer) {
        // Helicopters spark instead of bleeding. Without a pool manager or a spark to hand out
        // nothing is shown, but the health message below is still sent.
        if (!hitObject.compareTag("Helicopter")) {
            bleed(hit);
        } else if (Poolmanager* pools = Poolmanager::Obj.get()) {
            const int32_t sparks = pools->GetEffectIndex(Poolmanager::EffectType::Machinebullet);
            if (engine::GameObject* spark = pools->GetPoolobject(sparks)) {
                placeEffect(*spark, hit);
            }
        }
        hitObject.sendMessageUpwards("CheckHealth");
        return;
    }
    // "HitBox" and "Hitbox" are two different tags that differ in one capital letter: the first
    // leads to agent damage, the second to the civilian check. aim() relies on the same
    // distinction.
    if (hitObject.compareTag("HitBox")) {
        hitAgent(hitObject);
    } else if (hitObject.compareTag("Hitbox")) {
        hitCivilianPart(hitObject);
    } else if (hitObject.compareTag("BonusPoint")) {
        hitBonusPlate(hitObject);
    } else if (hitObject.compareTag("Baloon")) {
        hitBalloon(hitObject);
    } else if (hitObject.compareTag("Untagged")) {
        hitScenery();
    }
}

// Clones a new blood object per hit, unlike the scenery effects, which are reused from pools.
void raycastfire::bleed(const RayHitRecord& at) const {
    cloneTemplate(BloodPart2, at.point, upAlong(at.normal), true);
}

// A part that is no enemy hit box may still belong to a civilian. That path ends early, so it
// applies no agent damage and leaves the final bullet's data as it was.
void raycastfire::hitAgent(engine::GameObject& hitObject) {
    bleed(hit);
    engine::GameObject& root = rootOf(hitObject);
    engine::Component* part = agent::enemyHitBox(hitObject);
    if (part == nullptr) {
        if (root.compareTag("civilian")) {
            engine::Log::info("Civilian hit ...");
            hurtCivilian(root);
        }
        return;
    }
    // The value is doubled: a Damagevalue of 10 deals 20. The direction passed along is this
    // component's forward axis, which can differ from the camera line the ray followed.
    agent::applyDamage(*part, 2.0f * static_cast<float>(Damagevalue), kHitForce, transform().forward());
    // Written at every enemy hit, not just a fatal one, so the latest hit stands. The character's
    // position is in world space, while the two camera values are local to this component's
    // parent.
    Finalbullet::Finalcharacterpos = root.transform().position();
    Finalbullet::Finalcampos = transform().localPosition();
    Finalbullet::Finalcamrot = transform().localEulerAngles();
    Finalbullet::Hitobj = &hitObject;
    // The rename marks the head as counted: each agent object yields one head shot per scene.
    if (hitObject.name() == "NeckHead") {
        // Showing the notice is optional; the counter below rises even without a HUD.
        if (_UIcontrolref && _UIcontrolref->Headshotobj) {
            _UIcontrolref->Headshotobj->setActive(true);
        }
        ++UIcontrol::Noofheadshots;
        hitObject.setName("NeckHeadshot");
    }
}

// Here blood needs an enemy hit box but the harm does not: a part under a root tagged "civilian"
// hurts that civilian either way. The part itself takes no agent damage.
void raycastfire::hitCivilianPart(engine::GameObject& hitObject) {
    if (agent::enemyHitBox(hitObject) != nullptr) {
        bleed(hit);
    }
    engine::GameObject& root = rootOf(hitObject);
    if (root.compareTag("civilian")) {
        hurtCivilian(root);
    }
}

// Class and operation are looked up by name at run time, so the compiler will not notice a rename.
// "ApplDamage" has to match the spelling of the operation it calls.
void raycastfire::hurtCivilian(engine::GameObject& root) const {
    if (engine::Component* civilian = byname::componentOfClass(root, "CivilianController")) {
        byname::call(*civilian, "ApplDamage", {engine::Value(transform().forward())});
    }
}

// An object that carries the tag but no BulletHit returns early, so the board sound is heard only
// for a real plate.
void raycastfire::hitBonusPlate(engine::GameObject& hitObject) {
    BulletHit* plate = hitObject.getComponent<BulletHit>();
    if (plate == nullptr) {
        return;
    }
    plate->OnBulletHit();
    if (_UIcontrolref) {
        _UIcontrolref->BonusBoardSound();
    }
}

void raycastfire::hitBalloon(engine::GameObject& hitObject) {
    if (engine::Component* balloon = byname::componentOfClass(hitObject, "MoveObject")) {
        byname::call(*balloon, "ShowBalloonEffect");
        byname::call(*balloon, "Createballoon");
    }
    // A balloon pays even without its mover.
    const int32_t coins = engine::Random::range(kBalloonCoinsMin, kBalloonCoinsEnd);
    counters::addBonusCoins(coins);
}

// Mark and particles come from separate pools, so either can run out while the other still shows.
void raycastfire::hitScenery() {
    if (engine::GameObject* mark = Poolimpactobjs()) {
        placeEffect(*mark, hit);
    }
    if (engine::GameObject* particles = Poolimpactparticles()) {
        placeEffect(*particles, hit);
    }
}

engine::GameObject* raycastfire::Poolimpactobjs() { return firstInactive(Allbulletshots); }

engine::GameObject* raycastfire::Poolimpactparticles() { return firstInactive(Allbulletimpactparticle); }

// Separate from the damage path: firebullet() never calls this, and the bullet made here decides
// no hit in this component.
void raycastfire::BulletFired(engine::Vec3 targetPosition) {
    if (genericShooter* rifle = genericShooter::myScript.get()) {
        rifle->CreateBullet(targetPosition);
    }
}

// --- every frame ---

void raycastfire::update() {
    aim();
    runShootingTimer();
}

// Without a camera or a hit nothing changes, and the crosshair keeps its last colour. Unlike the
// shot, this ray does not fall back to the component's own transform.
void raycastfire::aim() {
    if (!Cam || !cast(Cam->transform(), kRange, _layermask, Updatehit) || !Updatehit.gameObject) {
        return;
    }
    engine::GameObject& target = *Updatehit.gameObject;
    if (target.compareTag("Hitbox")) {
        if (engine::Component* civilian = byname::componentOfClass(target, "CheckCivilian")) {
            byname::call(*civilian, "showNotToKillAI");
        }
    } else if (target.compareTag("HitBox")) {
        aimAtAgent(target);
    } else {
        aimElsewhere();
    }
}

void raycastfire::aimAtAgent(engine::GameObject& target) {
    engine::Component* part = agent::hitBox(target);
    // isSerialAiTarget silences both notices, and isAiNotToKill wins when both remaining flags are
    // set.
    if (part != nullptr && !UIcontrol::isSerialAiTarget) {
        if (UIcontrol::isAiNotToKill) {
            byname::call(*part, "showNotToKillAI");
        } else if (UIcontrol::isKillAiWithinTime) {
            byname::call(*part, "ShowAiKillTimer");
            engine::Log::info("isKillAiWithinTime={}", UIcontrol::isKillAiWithinTime);
        }
    }
    if (!_UIcontrolref || !_UIcontrolref->Crosshair) {
        return;
    }
    // Only a living enemy reddens the crosshair and can trigger automatic fire; for any other part
    // the colour is left alone.
    if (agent::enemyHitBox(target) == nullptr || agent::isDead(target)) {
        return;
    }
    _UIcontrolref->Crosshair->color = kCrosshairOnEnemy;
    // Requested again on every frame the aim stays on the enemy, until aimElsewhere() withdraws
    // it.
    if (_UIcontrolref->AutoShoot) {
        _UIcontrolref->Shoot();
    }
}

void raycastfire::aimElsewhere() {
    if (!_UIcontrolref) {
        return;
    }
    _UIcontrolref->ShowAiRandomIndex(0);
    // aimAtAgent() has the same guard, so without a crosshair automatic fire is neither requested
    // nor withdrawn.
    if (!_UIcontrolref->Crosshair) {
        return;
    }
    _UIcontrolref->Crosshair->color = kCrosshairIdle;
    // A held fire button keeps firing; only the automatic request is withdrawn.
    if (!_UIcontrolref->IsShootClicked) {
        _UIcontrolref->StopShoot();
    }
}

// The first block only ages this component's own clock and never touches the flag. The second
// alone clears it, using the static shot time, so it also works for a shot fired by another
// component.
void raycastfire::runShootingTimer() {
    if (IsShooting && timing_) {
        timeval += engine::Time::delta();
        if (timeval > Maxtimeval) {
            timeval = 0.0f;
            timing_ = false;
        }
    }
    // The comparison is strict: after a shot at time 20 the flag still stands at 21.5 and falls on
    // the first later update. -1 means no shot is being timed; without the >= 0 test, a flag
    // raised without a time would fall at 0.6, because 0.6 - (-1) exceeds 1.5.
    if (IsShooting && Lastshottime >= 0.0f && engine::Time::now() - Lastshottime > kShootingFlagSeconds) {
        IsShooting = false;
        Lastshottime = -1.0f;
    }
}

// The two pool operations are registered through private wrappers that return a Ref, while C++
// callers get plain pointers. The hit records and timing_ are not registered.
void raycastfire::registerType() {
    engine::Registry::instance()
        .define<raycastfire>("raycastfire")
        .field("projectilecount", &raycastfire::projectilecount)
        .field("impactnormal", &raycastfire::impactnormal)
        .field("impactnormalparticle", &raycastfire::impactnormalparticle)
        .field("BloodPart2", &raycastfire::BloodPart2)
        .field("Cam", &raycastfire::Cam)
        .field("Allbulletshots", &raycastfire::Allbulletshots)
        .field("Allbulletimpactparticle", &raycastfire::Allbulletimpactparticle)
        .field("Damagevalue", &raycastfire::Damagevalue)
        .field("_UIcontrolref", &raycastfire::_UIcontrolref)
        .field("_playercontrollerref", &raycastfire::_playercontrollerref)
        .field("_layermask", &raycastfire::_layermask)
        .field("timeval", &raycastfire::timeval)
        .field("Maxtimeval", &raycastfire::Maxtimeval)
        .op("fire", &raycastfire::fire)
        .op("firebullet", &raycastfire::firebullet)
        .op("Poolimpactobjs", &raycastfire::poolImpactRef)
        .op("Poolimpactparticles", &raycastfire::poolParticleRef)
        .op("BulletFired", &raycastfire::BulletFired)
        .staticField("_instance", &_instance)
        .staticField("IsShooting", &IsShooting)
        .staticField("Lastshottime", &Lastshottime);
}

}  // namespace game
