/*
 * Ties the separate parts of one agent together so that other code can steer it through a single
 * object. awake() finds the parts and links the gun back to the agent, start() enters the agent in
 * the HUD's list and records its full health, and the later calls set side, behaviour, cover use
 * and health bar through the references found. A missing part is skipped, so an agent may lack
 * some of them. Side and damage are copied into the gun, health and hit boxes, which makes
 * SetTeamsNow the place that keeps those copies in step.
 */
#include "game/enemies/agents/AIproperties.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/WorldMarks.h"
#include "game/enemies/agents/AIGun.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/map/CheckMapobject.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Poolmanager.h"
#include "squadai/AgentAnimation.h"
#include "squadai/AgentSound.h"
#include "squadai/AimController.h"
#include "squadai/BehaviourController.h"
#include "squadai/CoverPoint.h"  // CoverFinder.h needs it complete
#include "squadai/CoverFinder.h"
#include "squadai/SquadController.h"
#include "squadai/TargetRecord.h"

const engine::EnumInfo& engine::EnumTraits<game::AIproperties::Bullettype>::info() {
    static const EnumInfo types{"Bullettype", {{"Rifle", 0}, {"Smg", 1}, {"Sniper", 2}, {"Shotgun", 3}}};
    return types;
}

const engine::EnumInfo& engine::EnumTraits<game::AIproperties::Teamtype>::info() {
    static const EnumInfo types{"Teamtype", {{"AIteam", 0}, {"Playerteam", 1}}};
    return types;
}

namespace game {
namespace {

const engine::Color kAllyBar{0.1f, 0.85f, 0.2f, 1.0f};
const engine::Color kEnemyBar{0.9f, 0.12f, 0.1f, 1.0f};

// The pool's effect type for each kind of bullet.
Poolmanager::EffectType bulletEffect(AIproperties::Bullettype type) {
    // Rifle leaves the switch for the shared return below, so a value outside the four kinds also
    // gets rifle bullets instead of an undefined result.
    switch (type) {
        case AIproperties::Bullettype::Smg: return Poolmanager::EffectType::smg;
        case AIproperties::Bullettype::Sniper: return Poolmanager::EffectType::sniper;
        case AIproperties::Bullettype::Shotgun: return Poolmanager::EffectType::shotgn;
        case AIproperties::Bullettype::Rifle: break;
    }
    return Poolmanager::EffectType::Riflebullets;
}

template <class T>
void enable(const engine::Ref<T>& component, bool enabled) {
    // A part the agent does not have is a null reference and is passed over.
    if (T* c = component.get()) {
        c->setEnabled(enabled);
    }
}

template <class T>
T* findOnAgent(const engine::GameObject& root) {
    // A component on the root wins over one on a child; the result is null when neither has it.
    if (T* own = root.getComponent<T>()) {
        return own;
    }
    return root.getComponentInChildren<T>(true);
}

}  // namespace

void AIproperties::awake() {
    // Limbs of agents and soldiers never push one another, alive (following the animation) or as ragdolls:
    // only the player's shots, bullets and the ground meet them.
    if (engine::Physics* physics = engine::Physics::current()) {
        // The rule belongs to the layer pair, not to this agent, so every agent that wakes sets
        // the same three pairs again to the same values.
        physics->setLayerCollision(kAgentLayer, kAgentLayer, false);
        physics->setLayerCollision(kAgentLayer, kSoldierLayer, false);
        physics->setLayerCollision(kSoldierLayer, kSoldierLayer, false);
    }
    // This has to come before the gun is set up: until the search has run, an unassigned
    // _Gunscript is null and the block below would be skipped.
    findComponents();
    if (AIGun* gun = _Gunscript.get()) {
        gun->Bullettypevalue = static_cast<int32_t>(bulletEffect(_Currentbullettype));
        // The back reference lets the gun name this agent as the shooter of its bullets.
        gun->_AIpropertiesref = this;
    }
    initalpos = transform().position();
    if (!Thischeckmapbj) {
        Thischeckmapbj = findOnAgent<CheckMapobject>(gameObject());
    }
}

// Only empty references are searched for, so a part assigned beforehand is kept even when the
// agent carries another of the same type.
void AIproperties::findComponents() {
    const engine::GameObject& root = gameObject();
    if (!_Basescriptref) _Basescriptref = findOnAgent<squadai::BehaviourController>(root);
    if (!_Rotatetoaimref) _Rotatetoaimref = findOnAgent<squadai::AimController>(root);
    if (!_Soundscriptref) _Soundscriptref = findOnAgent<squadai::AgentSound>(root);
    if (!_Coverfinderref) _Coverfinderref = findOnAgent<squadai::CoverFinder>(root);
    if (!_Gunscript) _Gunscript = findOnAgent<AIGun>(root);
    if (!_Animationscriptref) _Animationscriptref = findOnAgent<squadai::AgentAnimation>(root);
    if (!_Targetscriptref) _Targetscriptref = findOnAgent<squadai::TargetRecord>(root);
    if (!_Healthscriptref) _Healthscriptref = findOnAgent<AIHealth>(root);
    if (!AIanim) AIanim = findOnAgent<engine::Animator>(root);
}

void AIproperties::start() {
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        hud->AllAIagents.emplace_back(this);
    }
    Noofenemieskilledbyme = 0;
    Nooftimesdied = 0;
    Currentagent = findOnAgent<engine::NavAgent>(gameObject());
    // This is the full value that the health bar divides by. It is read once, so later changes to
    // the health do not move it.
    if (const AIHealth* health = _Healthscriptref.get()) {
        Initialhealthvalue = health->health;
    }
}

// The health component is deliberately not in this list: AIHealth::DeathCheck switches it off by
// itself when the body goes limp.
void AIproperties::setPartsEnabled(bool enabled) {
    enable(_Basescriptref, enabled);
    enable(_Rotatetoaimref, enabled);
    enable(_Soundscriptref, enabled);
    enable(_Coverfinderref, enabled);
    enable(_Gunscript, enabled);
    enable(_Animationscriptref, enabled);
    enable(_Targetscriptref, enabled);
    enable(AIanim, enabled);
}

void AIproperties::Disableallcomponents() {
    setPartsEnabled(false);
    // Gun effects are a separate object, not one of the parts, and Enableallcomponents does not
    // turn them back on.
    if (Guneffects) {
        Guneffects->setActive(false);
    }
}

void AIproperties::Enableallcomponents() {
    // A resumed level wakes the living only: a dead agent's gun and aim stay off.
    const AIHealth* health = _Healthscriptref.get();
    // Both tests are needed: when the final bullet is to finish an agent, its death is already
    // counted in Isdead while the body is not yet limp. A respawned agent must have Isdead cleared
    // before this call, or it stays switched off.
    if (health != nullptr && (health->Isdead || health->limp())) {
        return;
    }
    setPartsEnabled(true);
}

// The side is stored in three places that must agree. AIHealth, for one, uses its copy to decide
// which team's death count rises and whether the enemy death rules apply.
void AIproperties::setSideFlags(bool enemy) {
    if (AIGun* gun = _Gunscript.get()) {
        gun->IsAITeam = enemy;
    }
    AIHealth* health = _Healthscriptref.get();
    // The hit boxes are reached through the health, so without one only the gun's flag is set.
    if (health == nullptr) {
        return;
    }
    health->CheckIsAIteam = enemy;
    for (squadai::HitBox* part : health->hitBoxes()) {
        // Hit boxes of the package's plain type have no side flag and are left as they are.
        if (auto* own = dynamic_cast<AIHitBox*>(part)) {
            own->IsAITeam = enemy;
        }
    }
}

// Call this after AIteamtype or Damagevalue changes; the other parts hold copies and do not follow
// those fields by themselves. The agent starts engaging at the end, once its side is settled.
void AIproperties::SetTeamsNow() {
    const bool ally = AIteamtype == Teamtype::Playerteam;
    setSideFlags(!ally);
    const int32_t teamID = ally ? kPlayerTeamID : kEnemyTeamID;
    if (squadai::TargetRecord* record = _Targetscriptref.get()) {
        // The allied and enemy lists are replaced, not extended, so changing sides leaves no entry
        // from the old side. They are filled before the team change below, which then finds the
        // record already consistent.
        record->alliedTeamIDs = {teamID};
        record->enemyTeamIDs = ally ? std::vector<int32_t>{1, 0, 3} : std::vector<int32_t>{0, 2, 3};
        // With a squad controller in the scene the change goes through it; without one the record
        // takes the new team directly.
        if (squadai::SquadController* controller = squadai::SquadController::instance.get()) {
            controller->SetNewTeam(*record, teamID);
        } else {
            record->SetNewTeam(teamID);
        }
        record->noticeDistance = kTeamNoticeDistance;
    }
    if (Thischeckmapbj && Thischeckmapbj->Healthbarimg) {
        Thischeckmapbj->Healthbarimg->fillColor = ally ? kAllyBar : kEnemyBar;
    }
    if (AIGun* gun = _Gunscript.get()) {
        // Replaces the default bullet damage that AIGun::start puts in the same field.
        gun->Applydamagevalue = Damagevalue;
    }
    SetEngageNow();
}

// Counterpart of SetPatrolbehaviournow: each drops the current override and sets its own idle
// behaviour, so the last of the two calls decides.
void AIproperties::SetEngageNow() {
    squadai::BehaviourController* mind = _Basescriptref.get();
    if (mind == nullptr) {
        return;
    }
    mind->CancelOverrideBehaviour();
    mind->SetIdleBehaviour(squadai::IdleBehaviour::Search);
    mind->StartEngaging();
}

void AIproperties::SetPatrolbehaviournow() {
    squadai::BehaviourController* mind = _Basescriptref.get();
    if (mind == nullptr) {
        return;
    }
    mind->CancelOverrideBehaviour();
    mind->SetIdleBehaviour(squadai::IdleBehaviour::Patrol);
    // Patrol ends by reloading the default behaviours, where SetEngageNow starts an engagement
    // instead.
    mind->ReloadDefaultBehaviours();
}

void AIproperties::CheckHealthbarstatnow(float currenthealthvalue) {
    // 30 health of 40 fills the bar to 0.75, and 50 of 40 is held at 1. A full value of zero shows
    // an empty bar and avoids the division.
    setHealthbarFill(Initialhealthvalue > 0.0f ? std::clamp(currenthealthvalue / Initialhealthvalue, 0.0f, 1.0f) : 0.0f);
}

void AIproperties::setHealthbarFill(float fill) {
    if (Thischeckmapbj && Thischeckmapbj->Healthbarimg) {
        Thischeckmapbj->Healthbarimg->fill = fill;
    }
}

void AIproperties::showHealthbar(bool shown) {
    if (Thischeckmapbj && Thischeckmapbj->Healthbartransform) {
        Thischeckmapbj->Healthbartransform->setActive(shown);
    }
}

void AIproperties::Disablemapicon() {
    if (CheckMapobject* marker = Thischeckmapbj.get()) {
        if (marker->Iconobj) {
            marker->Iconobj->setActive(false);
        }
        marker->DontChecknow = true;
    }
    if (Guneffects) {
        Guneffects->setActive(false);
    }
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        // Removes this agent and also sweeps out references that have become null, so a second
        // call does no harm. Don't call it from a loop over AllAIagents, because erasing
        // invalidates the loop's iterators.
        std::erase_if(hud->AllAIagents, [this](const engine::Ref<AIproperties>& a) { return a.get() == this || !a; });
    }
}

// Sets the number directly, with no death handling. Set before the first frame, it becomes the
// full health that start() here and AIHealth::start record; set later, it changes only the current
// health, and a respawn still restores the recorded value.
void AIproperties::setHealth(float value) {
    if (AIHealth* health = _Healthscriptref.get()) {
        health->health = value;
    }
}

void AIproperties::setPatrolRoute(engine::GameObject* node) {
    if (_Basescriptref) {
        _Basescriptref->SetPatrolNode(node);
    }
}

void AIproperties::setKeyPosition(engine::GameObject* node) {
    if (_Basescriptref) {
        _Basescriptref->SetKeyPosition(node);
    }
}

// SetTeamsNow writes the same distance, so a custom value has to be set after it.
void AIproperties::setNoticeDistance(float distance) {
    if (_Targetscriptref) {
        _Targetscriptref->noticeDistance = distance;
    }
}

void AIproperties::useProfile(squadai::AgentType style, squadai::IdleBehaviour withoutNode, bool hasPatrolNode,
                              float maxDistanceToCover) {
    if (squadai::BehaviourController* mind = _Basescriptref.get()) {
        mind->SetAgentType(style);
        // A patrol node overrides the style's own idle behaviour; withoutNode counts only when
        // there is none.
        mind->SetIdleBehaviour(hasPatrolNode ? squadai::IdleBehaviour::Patrol : withoutNode);
    }
    squadai::CoverFinder* covers = _Coverfinderref.get();
    if (covers == nullptr) {
        return;
    }
    // Both styles advance on the enemy from cover to cover, 20 apart, to covers 5 to 10 units from it.
    covers->coverSeekMethod = squadai::CoverSeekMethod::AdvanceTowardTarget;
    // Of the cover settings only this one differs between the two styles.
    covers->maxDistanceToCover = maxDistanceToCover;
    covers->minDistanceBetweenCovers = 20.0f;
    covers->minCoverDistanceFromEnemy = 5.0f;
    covers->maxCoverDistanceFromEnemy = 10.0f;
    covers->minAdvance = 5.0f;
}

void AIproperties::useFollowProfile(bool hasPatrolNode) {
    // Without a patrol node this style wanders, and its cover limit of 999 is far wider than the
    // 20 of the tactical one.
    useProfile(squadai::AgentType::Berserker, squadai::IdleBehaviour::Wander, hasPatrolNode, 999.0f);
}

void AIproperties::useTacticalProfile(bool hasPatrolNode) {
    useProfile(squadai::AgentType::Tactical, squadai::IdleBehaviour::Search, hasPatrolNode, 20.0f);
}

// Null when the agent has no aim controller or that has no spine set; AIHealth then leaves out the
// bonus gun it would create there on a kill.
engine::GameObject* AIproperties::spineBone() const {
    const squadai::AimController* aim = _Rotatetoaimref.get();
    return aim != nullptr ? aim->spineBone.get() : nullptr;
}

// The names are written out as strings, so renaming a member in C++ does not change the name it is
// registered under.
void AIproperties::registerType() {
    engine::Registry::instance()
        .define<AIproperties>("AIproperties")
        .field("_Currentbullettype", &AIproperties::_Currentbullettype)
        .field("AIanim", &AIproperties::AIanim)
        .field("_Basescriptref", &AIproperties::_Basescriptref)
        .field("_Rotatetoaimref", &AIproperties::_Rotatetoaimref)
        .field("_Soundscriptref", &AIproperties::_Soundscriptref)
        .field("_Coverfinderref", &AIproperties::_Coverfinderref)
        .field("_Gunscript", &AIproperties::_Gunscript)
        .field("_Animationscriptref", &AIproperties::_Animationscriptref)
        .field("_Targetscriptref", &AIproperties::_Targetscriptref)
        .field("_Healthscriptref", &AIproperties::_Healthscriptref)
        .field("Guneffects", &AIproperties::Guneffects)
        .field("AIteamtype", &AIproperties::AIteamtype)
        .field("Playerslistindexvalue", &AIproperties::Playerslistindexvalue)
        .field("initalpos", &AIproperties::initalpos)
        .field("Currentagent", &AIproperties::Currentagent)
        .field("Damagevalue", &AIproperties::Damagevalue)
        .field("pos", &AIproperties::pos)
        .field("Noofenemieskilledbyme", &AIproperties::Noofenemieskilledbyme)
        .field("Nooftimesdied", &AIproperties::Nooftimesdied)
        .field("Thischeckmapbj", &AIproperties::Thischeckmapbj)
        .field("Initialhealthvalue", &AIproperties::Initialhealthvalue)
        .op("Disableallcomponents", &AIproperties::Disableallcomponents)
        .op("Enableallcomponents", &AIproperties::Enableallcomponents)
        .op("SetTeamsNow", &AIproperties::SetTeamsNow)
        .op("SetEngageNow", &AIproperties::SetEngageNow)
        .op("SetPatrolbehaviournow", &AIproperties::SetPatrolbehaviournow)
        .op("CheckHealthbarstatnow", &AIproperties::CheckHealthbarstatnow)
        .op("Disablemapicon", &AIproperties::Disablemapicon)
        .op("ResetAIPlayernow", &AIproperties::ResetAIPlayernow)
        .op("Resetnow", &AIproperties::Resetnow)
        .op("Setpositiondone", &AIproperties::Setpositiondone);
}

}  // namespace game
