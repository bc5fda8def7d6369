#include "game/enemies/agents/AIHealth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/WorldMarks.h"
#include "game/enemies/HudRequests.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/LevelHooks.h"
#include "game/hud/LevelCounters.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"

namespace game {
namespace {

constexpr int kKillBonusDelay = 4;

void setLabel(engine::GameObject& label, const std::string& text) {
    if (auto* t = label.getComponentInChildren<engine::WorldText>(true)) {
        t->text = text;
    }
}

// The kill countdown stands still while the final bullet flies: the rig's flag, and the player's own, which the
// last kill sets.
bool finalBulletFlying() {
    const playercontroller* player = playercontroller::Obj.get();
    return Finalbullet::IsFinalBullet || (player != nullptr && player->Finalbulletnow);
}

bool soloRules() {
    return Menupage::IsSolomode || UIcontrol::isCareerMode || UIcontrol::isChallengeMode || UIcontrol::isFreeWorldMode ||
           Teammodehandler::Stopchecking;
}

}  // namespace

void AIHealth::awake() {
    squadai::AgentHealth::awake();
    UIcontrol::AiNummberIndex += 1;
    AiRandomNumber = UIcontrol::AiNummberIndex;
    if (!AiNumberCount) {
        return;
    }
    setLabel(*AiNumberCount, UIcontrol::isSerialAiTarget ? std::to_string(AiRandomNumber) : std::string());
}

void AIHealth::start() {
    squadai::AgentHealth::start();
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        hud->AllAiplayers.emplace_back(&gameObject());
    }
    Initialhealthvalue = health;
}

void AIHealth::update() {
    squadai::AgentHealth::update();
    if (UIcontrol::isKillAiWithinTime && !Isdead) {
        countDownKillTime();
    }
}

void AIHealth::countDownKillTime() {
    if (isHitBullet && AiKillTimer >= 1 && !finalBulletFlying()) {
        Killtimer -= engine::Time::delta();
        AiKillTimer = static_cast<int32_t>(std::ceil(Killtimer));
    }
    if (AiKillTimer <= 0 && !timeUpRaised_) {
        // One fail per agent: the HUD's latch would drop the repeats, but not their log lines.
        timeUpRaised_ = true;
        hud::showLevelFailMessage(2);
    }
}

void AIHealth::damage(const squadai::DamageInfo& hit) {
    if (Teammodehandler::Stopchecking) {
        return;
    }
    isHitBullet = true;
    AIproperties* self = agent();
    if (self != nullptr) {
        self->CheckHealthbarstatnow(health);
    }
    if (reduceHealth(hit.amount) > 0.0f) {
        reactToHit(hit);
        return;
    }
    if (Isdead) {
        return;
    }
    // Marked first, so that nothing this death sets off (a stray bullet, the final bullet, a new wave) counts the
    // agent again.
    Isdead = true;
    if (CheckIsAIteam && resolveEnemyDeath(hit.fromBullet)) {
        return;  // the next wave or the final bullet finishes it
    }
    if (!soloRules()) {
        resolveTeamBattleDeath(hit.shooter != nullptr ? hit.shooter->getComponentInParent<AIproperties>() : nullptr);
    }
    DeathCheck();
    if (CheckIsAIteam && hit.byPlayer) {
        UIcontrol::NoofAIplayerkilledbyplayer += 1;
    }
}

// The enemy-team rules in order; true when the death started the next wave or the final bullet, which finish it.
bool AIHealth::resolveEnemyDeath(bool fromBullet) {
    bool targetReached = false;
    if (!isHelpAi) {
        targetReached = counters::countKill();
        engine::Log::error("Health script enemy killed");
        if (AIproperties* self = agent()) {
            if (engine::GameObject* spine = self->spineBone()) {
                levelhooks::createAIKillBonusGun(*spine, kKillBonusDelay);
            }
        }
    }
    if (UIcontrol::isSerialAiTarget && AiRandomNumber != UIcontrol::Noofenemieskilled) {
        hud::showLevelFailMessage(0);
    }
    if (UIcontrol::isAiNotToKill && UIcontrol::AiPlayerNotToKill == AiRandomNumber) {
        hud::showLevelFailMessage(1);
    }
    // A failed level ends with its fail page: no final bullet, no wave, nothing that pays.
    if (isHelpAi || !fromBullet || !targetReached || hud::levelFailRequested()) {
        return false;
    }
    if (UIcontrol::isChallengeMode && levelhooks::wavesLeft()) {
        DeathCheck();
        UIcontrol::Noofenemieskilled = 0;
        UIcontrol::Leveltarget = 0;
        hud::showWaveCompleteMessage();
        levelhooks::activateNewWave();
        hud::settarget();  // the new wave's target, not the cleared wave's "N / N"
        return true;
    }
    if (AIproperties* self = agent()) {
        self->Disableallcomponents();
    }
    UIcontrol::Enablezoom = false;
    engine::Log::info(UIcontrol::isChallengeMode ? "Enable Final bullet now 3333333" : "Enable Final bullet now 44444");
    if (playercontroller* player = playercontroller::Obj.get()) {
        player->Enablefinalbulletnow();
    }
    return true;
}

void AIHealth::resolveTeamBattleDeath(AIproperties* shooter) {
    if (shooter != nullptr) {
        shooter->Noofenemieskilledbyme += 1;
    }
    if (AIproperties* self = agent()) {
        self->Nooftimesdied += 1;
    }
    if (CheckIsAIteam) {
        Teammodehandler::AIteammemberskilled += 1;
    } else {
        Teammodehandler::Playerteammemberskilled += 1;
    }
    levelhooks::checkTeamstats();
    Resetnow();
}

void AIHealth::DeathCheck() {
    if (limp()) {
        return;
    }
    goLimp();
    AIproperties* self = agent();
    if (self != nullptr) {
        self->stopLegs();  // the body lies where it fell, not where the path went on
    }
    if (levelhooks::hasChopperSpawner() && UIcontrol::Noofenemieskilled == UIcontrol::Leveltarget - 1) {
        levelhooks::createChopperNow();
        hud::showChopperAlert();
    }
    hud::showKillsOfTarget();
    if (Menupage::IsSolomode && self != nullptr) {
        self->Disablemapicon();
    }
    setEnabled(false);
}

void AIHealth::Resetnow() {
    if (AIproperties* self = agent()) {
        self->Disableallcomponents();
        self->ResetAIPlayernow();
    }
}

void AIHealth::ResetAIplayer() {
    revive(Initialhealthvalue);
    Isdead = false;
    timeUpRaised_ = false;
}

AIproperties* AIHealth::agent() const { return gameObject().getComponentInParent<AIproperties>(); }

void AIHealth::registerType() {
    engine::Registry::instance()
        .define<AIHealth>("AIHealth")
        .base<squadai::AgentHealth>()
        .field("CheckIsAIteam", &AIHealth::CheckIsAIteam)
        .field("Initialhealthvalue", &AIHealth::Initialhealthvalue)
        .field("AiNumberCount", &AIHealth::AiNumberCount)
        .field("AiRandomNumber", &AIHealth::AiRandomNumber)
        .field("AiKillTimer", &AIHealth::AiKillTimer)
        .field("Killtimer", &AIHealth::Killtimer)
        .field("isHitBullet", &AIHealth::isHitBullet)
        .field("isHelpAi", &AIHealth::isHelpAi)
        .field("Isdead", &AIHealth::Isdead)
        .op("DeathCheck", &AIHealth::DeathCheck)
        .op("Resetnow", &AIHealth::Resetnow)
        .op("ResetAIplayer", &AIHealth::ResetAIplayer);
}

}  // namespace game
