// The team battle respawn of an agent: frozen at its death, moved to a spawn point after 3 s, back in the fight
// 0.1 s later; and the body let go at a death and taken back at a respawn.

#include "game/enemies/agents/AIproperties.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPose.h"
#include "engine/anim/KeyframePose.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/LevelHooks.h"
#include "game/enemies/map/CheckMapobject.h"
#include "squadai/AgentAnimation.h"
#include "squadai/BehaviourController.h"
#include "squadai/MovementDriver.h"
#include "squadai/TargetRecord.h"

namespace game {

void AIproperties::ResetAIPlayernow() {
    showHealthbar(false);
    // Bound to this component: the health's own Resetnow must not run again, or the respawn would never end.
    invoke("Resetnow", kRespawnDelay);
    pos = levelhooks::getRandomSpawnPosition(transform().position());
    if (pos == engine::Vec3{0.0f}) {
        pos = initalpos;
    }
}

void AIproperties::Resetnow() {
    squadai::BehaviourController* mind = _Basescriptref.get();
    if (Teammodehandler::Stopchecking) {
        if (mind != nullptr) {
            mind->stopAllCoroutines();
        }
        return;
    }
    if (Currentagent) {
        Currentagent->setEnabled(false);
    }
    transform().setPosition(pos);
    if (AIanim) {
        AIanim->transform().setPosition(pos);
    }
    if (_Animationscriptref) {
        _Animationscriptref->transform().setPosition(pos);
    }
    if (mind != nullptr) {
        mind->ReloadDefaultBehaviours();
    }
    invoke("Setpositiondone", kRepositionDelay);
    if (CheckMapobject* marker = Thischeckmapbj.get()) {
        if (marker->Iconobj) {
            marker->Iconobj->setActive(true);
        }
        marker->DontChecknow = false;
    }
    showHealthbar(true);
    setHealthbarFill(1.0f);
}

namespace {

// The player's rifle renames a head it scored as "NeckHeadshot" so that one agent yields one head shot; a
// respawned agent is a new enemy, so its head counts again.
void restoreHeadNames(engine::GameObject& object) {
    if (object.name() == "NeckHeadshot") {
        object.setName("NeckHead");
    }
    for (const auto& child : object.children()) {
        restoreHeadNames(*child);
    }
}

}  // namespace

void AIproperties::Setpositiondone() {
    restoreHeadNames(gameObject());
    standUp();
    if (squadai::BehaviourController* mind = _Basescriptref.get(); mind != nullptr && mind->movement() != nullptr) {
        mind->movement()->warp(pos);
    }
    setPartsEnabled(true);
    if (AIHealth* health = _Healthscriptref.get()) {
        health->ResetAIplayer();
    }
    if (_Basescriptref) {
        _Basescriptref->Reinitialization();
    }
    if (_Targetscriptref) {
        _Targetscriptref->Reinitialization();
    }
    SetEngageNow();
}

void AIproperties::setPoseEnabled(bool enabled) {
    // Whichever pose the figure wears would hold the limbs up against the ragdoll.
    for (engine::CharacterPose* pose : gameObject().getComponentsInChildren<engine::CharacterPose>(true)) {
        pose->setEnabled(enabled);
    }
    for (engine::KeyframePose* pose : gameObject().getComponentsInChildren<engine::KeyframePose>(true)) {
        pose->setEnabled(enabled);
    }
}

void AIproperties::stopLegs() {
    if (Currentagent) {
        Currentagent->setEnabled(false);
    }
    setPoseEnabled(false);
}

void AIproperties::standUp() {
    if (Currentagent) {
        Currentagent->setEnabled(true);
    }
    setPoseEnabled(true);
}

}  // namespace game
