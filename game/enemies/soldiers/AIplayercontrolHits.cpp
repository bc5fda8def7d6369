// What reaches the soldier from outside: the player's hits, the alerts of comrades and trigger zones, the look at
// a fallen comrade, and its death.

#include "game/enemies/soldiers/AIplayercontrol.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPose.h"
#include "engine/anim/KeyframePose.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/HudRequests.h"
#include "game/hud/LevelCounters.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"

namespace game {

void AIplayercontrol::CheckHealth() {
    if (IsDead) {
        return;
    }
    Healthvalue -= kBodyHitDamage;
    if (Healthvalue < 1) {
        die(false);
    }
    if (shootingtype == 2 || Currentstate == AIplayerstate::Hide) {
        setTrigger("Sithit");
    } else if (shootingtype == 1) {
        setTrigger("Standhit");
    }
    if (!IsAttacked) {
        // Shot before it knew of the player: it drops to one knee and fires back.
        shootingtype = 2;
        IsAttacked = true;
        setTrigger("Sit");
        turnToShoot();
        ChangeAimposition();
    }
}

void AIplayercontrol::CheckHeadShot() {
    if (IsDead) {
        return;
    }
    Healthvalue -= Initialhealth;
    if (Healthvalue <= 0) {
        die(true);
    }
    if (!IsAttacked) {
        shootingtype = 1;
        IsAttacked = true;
        turnToShoot();
    }
}

void AIplayercontrol::Alertplayernow() {
    if (IsAttacked || IsDead) {
        return;
    }
    shootingtype = 1;
    IsAttacked = true;
    turnToShoot();
    engine::Physics* physics = engine::Physics::current();
    if (physics == nullptr) {
        return;
    }
    // The alert goes on to one soldier: the owner of the first enemy-layer collider the sphere returns (which
    // may be this soldier, already alerted, and then it goes no further).
    std::vector<engine::Collider*> near;
    physics->overlapSphere(transform().position(), kAlertRadius, engine::kAllLayers, near);
    for (engine::Collider* collider : near) {
        if (collider->gameObject().layer() == kEnemyLayer) {
            collider->gameObject().sendMessageUpwards("Alertplayernow");
            return;
        }
    }
}

void AIplayercontrol::CheckAIplayerstatusfunc() {
    if (IsAttacked) {
        return;
    }
    const engine::GameObject* sensor = CheckAIplayerstatus.get();
    engine::Physics* physics = engine::Physics::current();
    if (sensor == nullptr || physics == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    const engine::Transform& eye = sensor->transform();
    if (!physics->raycast(eye.position(), eye.forward(), kComradeCheckReach, engine::kDefaultRaycastMask, hit) ||
        hit.gameObject == nullptr || hit.gameObject->layer() != kEnemyLayer) {
        return;
    }
    const AIplayercontrol* comrade = hit.gameObject->getComponentInParent<AIplayercontrol>();
    if (comrade != nullptr && comrade->IsDead) {
        Alertplayernow();
        cancelInvoke("CheckAIplayerstatusfunc");
    }
}

void AIplayercontrol::turnToShoot() {
    if (!IsDead) {
        Currentstate = AIplayerstate::Shoot;
    }
    setAgentSpeed(0.0f);
}

void AIplayercontrol::die(bool headShot) {
    Currentstate = AIplayerstate::Dead;
    IsDead = true;
    cancelInvoke("CheckAIplayerstatusfunc");
    if (engine::Animator* animator = Currentanim.get()) {
        animator->setEnabled(false);
        // The limbs are the ragdoll's (or the final bullet's) from here on.
        if (auto* clips = animator->gameObject().getComponent<engine::KeyframePose>()) {
            clips->setEnabled(false);
        }
        if (auto* pose = animator->gameObject().getComponent<engine::CharacterPose>()) {
            pose->setEnabled(false);
        }
    }
    if (engine::NavAgent* agent = Currentagent.get()) {
        agent->setEnabled(false);
    }
    setMuzzle(false);
    Shootnow = false;

    const bool lastOfTheTarget = counters::countKill();
    engine::Log::error(headShot ? "NoOfEnemiesKilled 2222" : "NoOfEnemiesKilled 11111");
    Finalbullet::Hitobj = &gameObject();
    playercontroller* player = Mainplayerobj.get();
    if (lastOfTheTarget && player != nullptr && !hud::levelFailRequested()) {
        engine::Log::error(headShot ? "Enable Final bullet now 22222" : "Enable Final bullet now 1111111");
        Finalbullet::Finalcharacterpos = transform().position();
        player->Enablefinalbulletnow();
        return;  // the final bullet finishes the kill
    }
    Deadactionnow();
}

void AIplayercontrol::Deadactionnow() {
    engine::Log::info("DeadActionNow");
    const playercontroller* player = Mainplayerobj.get();
    const engine::Vec3 away = player != nullptr ? player->transform().forward() : engine::Vec3(0.0f);
    if (engine::Ragdoll* ragdoll = gameObject().getComponentInChildren<engine::Ragdoll>()) {
        ragdoll->release();  // joins the limbs, so the body falls as one
    }
    for (const auto& ref : Allragdollobjects) {
        engine::Rigidbody* body = ref.get();
        if (body == nullptr) {
            continue;
        }
        body->setIsKinematic(false);
        // The fall starts from rest: what a kinematic limb last carried is the walk's, not the hit's.
        body->setVelocity(engine::Vec3(0.0f));
        body->setAngularVelocity(engine::Vec3(0.0f));
        // A force for one physics step (the body then falls on its own), not a push that keeps going.
        const float strength = static_cast<float>(engine::Random::range(200, 300));
        body->addForce(away * body->mass() * strength, engine::ForceMode::Force);
    }
}

}  // namespace game
