/*
 * Flies the gunship as a state machine that update steps once a frame: patrol between way-points,
 * a timed burst, a reload pause, then the next burst. A hit or Attacknow switches it to Shoot, and
 * from there shootingStep and refill hand over to each other as their timers run out, until the
 * player or the gunship is dead. Shots within a burst run on a named invoke beside the frame
 * steps, so bursts cancel it when they begin and end. Enabled gunships share one list, through
 * which Allattacknow reaches them.
 */
#include "game/enemies/helicopter/Choppergun.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/enemies/DebugKeys.h"
#include "game/player/Poolmanager.h"
#include "game/player/playercontroller.h"

namespace game {
namespace {

// The level's gunships, for the testers' attack order.
std::vector<engine::Ref<Choppergun>>& gunshipsInPlay() {
    static std::vector<engine::Ref<Choppergun>> gunships;
    return gunships;
}

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->setActive(on);
    }
}

}  // namespace

void Choppergun::onEnable() {
    auto& gunships = gunshipsInPlay();
    // Entries whose gunship is gone are dropped first, so the shared list does not grow with dead
    // references.
    std::erase_if(gunships, [](const engine::Ref<Choppergun>& g) { return g.get() == nullptr; });
    gunships.emplace_back(this);
}

void Choppergun::onDisable() {
    std::erase_if(gunshipsInPlay(), [this](const engine::Ref<Choppergun>& g) { return g.get() == this; });
}

void Choppergun::start() {
    _Playercontrollerref = playercontroller::Obj.get();
    _playerobj = _Playercontrollerref ? &_Playercontrollerref->gameObject() : nullptr;
    // Health must have its final value by now: showDamage takes its smoke and fire thresholds from
    // this copy, so a later change to Health would not move them.
    Initialhealth = Health;
    if (!_Thisrigidbody) {
        _Thisrigidbody = gameObject().getComponent<engine::Rigidbody>();
    }
    collectWaypoints();
    // All bits set, so castAtPlayer masks out no layer; a value given to the field earlier is
    // overwritten.
    Layermaskval = -1;
    cancelInvoke("Shootraycastnow");
    // The first way-point is picked at once so that patrol has a target on its first step; the
    // timer below picks again after 1 s and then every 10 s.
    Changepoint();
    _state = Chopperstatus::Patrol;
    invokeRepeating("Changepoint", 1.0f, kWaypointInterval);
    setActive(_smokeobj, false);
    setActive(_Fireobj, false);
    setActive(_Explosionobj, false);
    setMuzzles(false);
    startRotorSound();
    setTracking(false);
    _Poolmanagerref = Poolmanager::Obj.get();
}

void Choppergun::collectWaypoints() {
    _Allpoints.clear();
    if (!Movepointscontainer) {
        return;
    }
    engine::Transform& container = Movepointscontainer->transform();
    for (int i = 0; i < container.childCount(); ++i) {
        engine::GameObject& point = container.child(i)->gameObject();
        _Allpoints.emplace_back(&point);
        for (auto* shown : point.getComponentsInChildren<engine::MeshRenderer>(true)) {
            // The way-points are only markers, so their meshes are hidden while their transforms
            // stay in use.
            shown->setEnabled(false);
        }
    }
    // The way-points stay where the level put them while the gunship flies between them.
    container.setParent(nullptr, true);
}

void Choppergun::startRotorSound() {
    engine::AudioSource* rotor = _Thisaudio.get();
    if (rotor == nullptr) {
        return;
    }
    // Full spatial blend places the sound in the world, and zero doppler keeps its pitch steady as
    // the gunship moves. The crash sound later plays through this same source with the loop turned
    // off.
    rotor->spatialBlend = 1.0f;
    rotor->dopplerLevel = 0.0f;
    rotor->minDistance = kRotorMinDistance;
    rotor->maxDistance = kRotorMaxDistance;
    rotor->playOnAwake = false;
    if (_clips.empty()) {
        return;
    }
    rotor->clip = _clips[0];
    rotor->loop = true;
    rotor->play();
}

void Choppergun::Changepoint() {
    // Way-points destroyed since the last pick are removed before the draw, so the index can only
    // land on a live one. The current point is not excluded and may come up again.
    std::erase_if(_Allpoints, [](const engine::Ref<engine::GameObject>& p) { return !p; });
    if (_Allpoints.empty()) {
        Movepos = nullptr;
        return;
    }
    Movepos = _Allpoints[static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(_Allpoints.size())))];
}

void Choppergun::update() {
    if (Isdead) {
        return;
    }
    const float dt = engine::Time::delta();
    const engine::Input* input = engine::Input::current();
    if (debugkeys::enabled() && input != nullptr && input->getKeyDown("S")) {
        Attacknow();
        // Attacknow has already run this frame's shooting step; going on to the switch would
        // advance the burst timer twice.
        return;
    }
    switch (_state) {
        case Chopperstatus::Patrol: patrol(dt); break;
        case Chopperstatus::Shoot: shootingStep(dt); break;
        case Chopperstatus::Dead: break;
        case Chopperstatus::Refillmode: refill(dt); break;
    }
}

void Choppergun::Attacknow() {
    if (Isdead) {
        return;
    }
    Isshooting = true;
    _state = Chopperstatus::Shoot;
    shootingStep(engine::Time::delta());
}

void Choppergun::Allattacknow() {
    const auto gunships = gunshipsInPlay();  // a copy: an attack may change the list
    for (const auto& gunship : gunships) {
        if (Choppergun* g = gunship.get()) {
            g->Attacknow();
        }
    }
}

void Choppergun::patrol(float dt) {
    if (!Movepos) {
        return;  // no way-points: it hovers where it is
    }
    engine::Transform& self = transform();
    const engine::Vec3 target = Movepos->transform().position();
    // The step is capped at the target, so the gunship stops on the way-point instead of
    // overshooting, and waits there until Changepoint picks another.
    self.setPosition(engine::math::moveTowards(self.position(), target, kPatrolSpeed * dt));
    const engine::Vec3 toward = target - self.position();
    // On the way-point the direction has almost no length, and a look rotation cannot be built
    // from it.
    if (Isshooting || engine::math::length(toward) < 1e-4f) {
        return;
    }
    // The turn covers a small share of the remaining angle each frame: at 0.02 s a frame the share
    // is 0.003, a slow, wide swing.
    self.setRotation(engine::math::nlerp(self.rotation(), engine::math::lookRotation(toward), dt * kPatrolTurn));
}

void Choppergun::refill(float dt) {
    // A zero timer marks the first frame of the pause, which is when the muzzle flashes go out.
    // The pause does not call closeIn, so the gunship holds its place until the next burst.
    if (checkreloadtime <= 0.0f) {
        setMuzzles(false);
    }
    checkreloadtime += dt;
    if (checkreloadtime > Reloadtime) {
        _state = Chopperstatus::Shoot;
        checkreloadtime = 0.0f;
    }
}

void Choppergun::shootingStep(float dt) {
    // A zero timer marks the start of a burst. A shot still scheduled is cancelled first, because
    // Shootraycastnow schedules its own successor and two chains would double the rate of fire.
    if (Checkshoottimer <= 0.0f) {
        cancelInvoke("Shootraycastnow");
        Shootraycastnow();
        setMuzzles(true);
    }
    Checkshoottimer += dt;
    // The burst ends here and the pending shot is dropped. With the default 3 s burst and 0.5 s
    // between shots, that makes about six shots. Resetting the timer lets the next burst open with
    // a shot again.
    if (Shoottimer <= Checkshoottimer) {
        _state = Chopperstatus::Refillmode;
        Checkshoottimer = 0.0f;
        cancelInvoke("Shootraycastnow");
        stopGunfire();
    }
    if (Isshooting) {
        closeIn(dt);
    }
}

void Choppergun::closeIn(float dt) {
    if (!_playerobj) {
        return;
    }
    engine::Transform& self = transform();
    const engine::Vec3 player = _playerobj->transform().position();
    // Each frame covers a share of the remaining distance, so the approach slows as it nears: 100
    // units away at 0.02 s a frame, the step is 1 unit. The hover point lies about 87 units from
    // the player in a straight line.
    self.setPosition(engine::math::lerp(self.position(), player + engine::Vec3(kHoverOffset), dt * kCloseIn));
    const engine::Vec3 toward = player - self.position();
    if (engine::math::length(toward) > 1e-4f) {
        const engine::Vec3 now = self.eulerAngles();
        // Only the yaw is taken from the direction to the player; pitch and roll stay as they are,
        // so the hull does not nose down at a player below it.
        const float yaw = engine::math::toEuler(engine::math::lookRotation(toward)).y;
        const engine::Quat level = engine::math::fromEuler(now.x, yaw, now.z);
        self.setRotation(engine::math::slerp(self.rotation(), level, dt * kYawTurn));
    }
    // The gun and the turret aim along the full direction, pitch included, and turn faster than
    // the hull. Either may be unset.
    for (const auto* part : {&_Lookset1, &_Lookset2}) {
        if (!*part) {
            continue;
        }
        engine::Transform& turret = (*part)->transform();
        const engine::Vec3 aim = player - turret.position();
        if (engine::math::length(aim) > 1e-4f) {
            turret.setRotation(
                engine::math::slerp(turret.rotation(), engine::math::lookRotation(aim), dt * kTrackTurn));
        }
    }
}

void Choppergun::setMuzzles(bool on) {
    for (const auto& flash : _Shootparticles) {
        setActive(flash, on);
    }
}

void Choppergun::setTracking(bool on) {
    setActive(_Lookset1, on);
    setActive(_Lookset2, on);
}

void Choppergun::stopGunfire() {
    if (Gunfiresource) {
        Gunfiresource->stop();
    }
}

// Runs by name kEffectsOffDelay after the crash, and puts out the damage smoke and fire along with
// the explosion.
void Choppergun::Disbaleeffects() {
    setActive(_smokeobj, false);
    setActive(_Fireobj, false);
    setActive(_Explosionobj, false);
}

// Changepoint, Shootraycastnow and Disbaleeffects also appear as strings in the invoke calls, so
// renaming one means changing it there too.
void Choppergun::registerType() {
    engine::Registry::instance()
        .define<Choppergun>("Choppergun")
        .field("_state", &Choppergun::_state)
        .field("Health", &Choppergun::Health)
        .field("Reducehealth", &Choppergun::Reducehealth)
        .field("Initialhealth", &Choppergun::Initialhealth)
        .field("Shootiterationtime", &Choppergun::Shootiterationtime)
        .field("Shoottimer", &Choppergun::Shoottimer)
        .field("Checkshoottimer", &Choppergun::Checkshoottimer)
        .field("Reloadtime", &Choppergun::Reloadtime)
        .field("checkreloadtime", &Choppergun::checkreloadtime)
        .field("Isdead", &Choppergun::Isdead)
        .field("Isshooting", &Choppergun::Isshooting)
        .field("Movepointscontainer", &Choppergun::Movepointscontainer)
        .field("_Allpoints", &Choppergun::_Allpoints)
        .field("Movepos", &Choppergun::Movepos)
        .field("_Guneffects", &Choppergun::_Guneffects)
        .field("_Shootparticles", &Choppergun::_Shootparticles)
        .field("_Shootdirectonobj", &Choppergun::_Shootdirectonobj)
        .field("_Lookset1", &Choppergun::_Lookset1)
        .field("_Lookset2", &Choppergun::_Lookset2)
        .field("_smokeobj", &Choppergun::_smokeobj)
        .field("_Fireobj", &Choppergun::_Fireobj)
        .field("_Explosionobj", &Choppergun::_Explosionobj)
        .field("_Thisanimator", &Choppergun::_Thisanimator)
        .field("_Thisaudio", &Choppergun::_Thisaudio)
        .field("_clips", &Choppergun::_clips)
        .field("Gunfiresource", &Choppergun::Gunfiresource)
        .field("_Thisrigidbody", &Choppergun::_Thisrigidbody)
        .field("_playerobj", &Choppergun::_playerobj)
        .field("_Playercontrollerref", &Choppergun::_Playercontrollerref)
        .field("_Poolmanagerref", &Choppergun::_Poolmanagerref)
        .field("Layermaskval", &Choppergun::Layermaskval)
        .op("Changepoint", &Choppergun::Changepoint)
        .op("Shootraycastnow", &Choppergun::Shootraycastnow)
        .op("Disbaleeffects", &Choppergun::Disbaleeffects)
        .op("CheckHealth", &Choppergun::CheckHealth)
        .op("Attacknow", &Choppergun::Attacknow)
        .staticOp("Allattacknow", &Choppergun::Allattacknow);
}

}  // namespace game

const engine::EnumInfo& engine::EnumTraits<game::Chopperstatus>::info() {
    // The numbers repeat the values of Chopperstatus by hand; a new or reordered state has to be
    // changed in both places.
    static const EnumInfo states{"Chopperstatus", {{"Patrol", 0}, {"Shoot", 1}, {"Dead", 2}, {"Refillmode", 3}}};
    return states;
}
