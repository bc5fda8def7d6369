#include "game/enemies/civilians/CivilianController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPose.h"
#include "engine/anim/KeyframePose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/HudRequests.h"
#include "game/hud/UIcontrol.h"

namespace game {

// The civilian leaves its group on its first frame rather than on creation: its group is still being switched
// on then, and leaving a hierarchy in the middle of that walk would skip the sibling after it.
void CivilianController::start() {
    ++UIcontrol::CiviliansTarget;
    gameObject().setParent(nullptr, true);
    AllRigidbody.clear();
    for (engine::Rigidbody* body : gameObject().getComponentsInChildren<engine::Rigidbody>(true)) {
        AllRigidbody.emplace_back(body);
    }
    if (!navi) {
        navi = gameObject().getComponent<engine::NavAgent>();
    }
    if (!animator) {
        animator = gameObject().getComponent<engine::Animator>();
    }
    if (animator) {
        animator->setTrigger(IsHostage ? "Surrender" : "Walk");
    }
}

void CivilianController::ApplDamage(engine::Vec3 _dir) {
    isdie = true;
    dir = _dir;
    if (navi) {
        navi->setEnabled(false);
    }
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        hud->CivilianHurtSound();
    }
    becomeRagdoll();
    startCoroutine(fallAndFail());
}

// The animation lets go of the limbs and the joints take them, so the body falls as one.
void CivilianController::becomeRagdoll() {
    if (animator) {
        animator->setEnabled(false);
        if (auto* clips = animator->gameObject().getComponent<engine::KeyframePose>()) {
            clips->setEnabled(false);
        }
        if (auto* pose = animator->gameObject().getComponent<engine::CharacterPose>()) {
            pose->setEnabled(false);
        }
    }
    if (auto* ragdoll = gameObject().getComponent<engine::Ragdoll>()) {
        ragdoll->release();
    }
    for (const auto& body : AllRigidbody) {
        if (body) {
            body->setIsKinematic(false);
        }
    }
}

engine::Coroutine CivilianController::fallAndFail() {
    co_await engine::WaitForSeconds{kPushDelay};
    for (const auto& body : AllRigidbody) {
        if (body) {
            body->addForce(dir, engine::ForceMode::Impulse);
        }
    }
    co_await engine::WaitForSeconds{kFailDelay};
    hud::showLevelFailMessage(kCivilianKilledMessage);
}

void CivilianController::registerType() {
    engine::Registry::instance()
        .define<CivilianController>("CivilianController")
        .field("AllRigidbody", &CivilianController::AllRigidbody)
        .field("dir", &CivilianController::dir)
        .field("animator", &CivilianController::animator)
        .field("navi", &CivilianController::navi)
        .field("isdie", &CivilianController::isdie)
        .field("IsHostage", &CivilianController::IsHostage)
        .op("ApplDamage", &CivilianController::ApplDamage);
}

}  // namespace game
