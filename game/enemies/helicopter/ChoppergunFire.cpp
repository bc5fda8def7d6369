// The gunship's shots, its hits and its fall.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/helicopter/ChopperLevelEnd.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/player/Poolmanager.h"
#include "game/player/playercontroller.h"
#include "squadai/Projectile.h"

namespace game {

void Choppergun::Shootraycastnow() {
    if (Isdead) {
        return;
    }
    // Returning before the invoke below breaks the chain of shots, so a dead or absent player is
    // not fired at again.
    if (!_Playercontrollerref || _Playercontrollerref->IsDead) {
        endAttack();
        return;
    }
    if (_Shootdirectonobj && _playerobj) {
        engine::Transform& aim = _Shootdirectonobj->transform();
        // The aim object is turned first because its forward axis is the ray that castAtPlayer
        // follows.
        aim.lookAt(_playerobj->transform().position());
        if (castAtPlayer(aim.position(), aim.forward())) {
            _Playercontrollerref->DamagePlayer(kPlayerDamage);
        }
    }
    invoke("Shootraycastnow", Shootiterationtime);
    // Ten tracers at 0.1 s take 1 s, but by default the next shot comes after 0.5 s. Stopping the
    // previous run keeps two from overlapping.
    stopCoroutine(bulletEffects_);
    bulletEffects_ = startCoroutine(bulletEffects());
    if (Gunfiresource) {
        Gunfiresource->play();
    }
}

bool Choppergun::castAtPlayer(const engine::Vec3& origin, const engine::Vec3& direction) const {
    engine::Physics* physics = engine::Physics::current();
    if (physics == nullptr) {
        return false;
    }
    std::vector<engine::RaycastHit> hits;
    physics->raycastAll(origin, direction, kShotRange, static_cast<engine::LayerMask>(Layermaskval), hits);
    // The first hit that is not part of the gunship settles the answer: a wall listed ahead of the
    // player stops the shot, and later entries are not looked at.
    for (const engine::RaycastHit& hit : hits) {
        if (hit.gameObject == nullptr) {
            continue;
        }
        // The gunship's own hull is not in the way of its guns.
        if (hit.gameObject == &gameObject() || hit.gameObject->transform().isChildOf(transform())) {
            continue;
        }
        return hit.gameObject->compareTag("Player");
    }
    return false;
}

engine::Coroutine Choppergun::bulletEffects() {
    for (int i = 0; i < kBulletEffects; ++i) {
        co_await engine::WaitForSeconds{kBulletEffectInterval};
        // Muzzle points can vanish during the wait, so the list is cleaned on every round before
        // one is picked.
        std::erase_if(_Guneffects, [](const engine::Ref<engine::GameObject>& m) { return !m; });
        Poolmanager* pool = _Poolmanagerref.get();
        if (_Guneffects.empty() || pool == nullptr) {
            // A round that cannot be shown still uses up its turn, so the run keeps its length.
            continue;
        }
        const auto pick = static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(_Guneffects.size())));
        engine::GameObject& muzzle = *_Guneffects[pick];
        if (engine::GameObject* bullet =
                pool->GetPoolobject(pool->GetEffectIndex(Poolmanager::EffectType::Riflebullets))) {
            bullet->transform().setPositionAndRotation(muzzle.transform().position(), muzzle.transform().rotation());
            bullet->setActive(true);
            // A tracer only: the burst deals its damage through the gunship's ray, so the round flies harmlessly
            // past the enemies' side and ends on what it strikes.
            if (auto* flight = bullet->getComponent<squadai::Projectile>()) {
                flight->launch(0.0f, AIproperties::kEnemyTeamID, &gameObject(), kTracerSpeed, 0.0f);
            }
        }
        muzzle.setActive(true);
    }
}

// The burst timer is still zero at this point, so the next update opens the burst with a shot.
void Choppergun::startAttack() {
    _state = Chopperstatus::Shoot;
    Isshooting = true;
    setTracking(true);
}

void Choppergun::endAttack() {
    _state = Chopperstatus::Patrol;
    Isshooting = false;
    // Clearing the timer makes a later attack begin with a fresh burst instead of the rest of this
    // one.
    Checkshoottimer = 0.0f;
    setTracking(false);
    setMuzzles(false);
    stopGunfire();
}

// With the defaults of 100 health and 5 a hit, the first hit starts the attack and the twentieth
// brings the gunship down.
void Choppergun::CheckHealth() {
    if (Health >= 0) {
        Health -= Reducehealth;
        if (!Isshooting && !Isdead) {
            startAttack();
        }
    }
    showDamage();
    if (Health > 0) {
        return;
    }
    // Isdead lets the kill count once, however many more hits the wreck takes.
    if (!Isdead) {
        countKill();
        Isdead = true;
    }
    crash();
}

// Integer quarters and halves of the starting health: from 100, smoke shows at 50 or less and fire
// at 25 or less. Both checks run on each hit, so one heavy hit can light both.
void Choppergun::showDamage() {
    if (Health <= Initialhealth / 4 && _Fireobj) {
        _Fireobj->setActive(true);
    }
    if (Health <= Initialhealth / 2 && _smokeobj) {
        _smokeobj->setActive(true);
    }
}

void Choppergun::countKill() {
    chopperlevel::countGunshipKill(kLevelCompleteDelay);
}

void Choppergun::crash() {
    _state = Chopperstatus::Dead;
    // The next shot may already be scheduled, so it is dropped along with the attack.
    cancelInvoke("Shootraycastnow");
    if (_Thisaudio && _clips.size() > 1) {
        _Thisaudio->loop = false;
        _Thisaudio->clip = _clips[1];
        _Thisaudio->play();
    }
    if (!_Thisrigidbody) {
        // start only looked for a body that was already there; here one is added if there is still
        // none.
        _Thisrigidbody = gameObject().getComponent<engine::Rigidbody>();
    }
    if (!_Thisrigidbody) {
        _Thisrigidbody = gameObject().addComponent<engine::Rigidbody>();
    }
    if (_Shootdirectonobj) {
        _Shootdirectonobj->setActive(false);
    }
    if (_Explosionobj) {
        _Explosionobj->setActive(true);
    }
    setTracking(false);
    setMuzzles(false);
    // The wreck smokes and burns for 5 s before its effects go out.
    invoke("Disbaleeffects", kEffectsOffDelay);
    if (_Thisanimator) {
        _Thisanimator->setTrigger("Fallnow");
    }
    stopGunfire();
}

}  // namespace game
