#pragma once
// The game's rules on an agent's health: what a death means in each mode (a kill toward the level's target, a
// failed special objective, the next wave, the final bullet, a team battle score and respawn), the kill time
// limit once the agent has been hit, and the agents' serial numbers. The hit points, shields and the limp body
// are the package's.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "squadai/AgentHealth.h"

namespace game {

class AIproperties;

class AIHealth : public squadai::AgentHealth {
public:
    bool CheckIsAIteam = true;  // the agent belongs to the enemy team
    float Initialhealthvalue = 0.0f;  // health on the first frame; restored on respawn
    engine::Ref<engine::GameObject> AiNumberCount;  // a label above the agent showing its number (optional)
    int32_t AiRandomNumber = 0;  // 1-based, in order of creation
    int32_t AiKillTimer = 10;  // whole seconds left to kill this agent once hit (kill time limit)
    float Killtimer = 10.0f;  // the running countdown behind AiKillTimer
    bool isHitBullet = false;  // hit at least once: the countdown runs
    bool isHelpAi = false;  // a support agent whose death counts for nothing
    bool Isdead = false;  // the death has been resolved; cleared by a respawn

    void awake() override;
    void start() override;
    void update() override;

    /// Every hit: the package lowers the health; the game decides what the death means.
    void damage(const squadai::DamageInfo& hit) override;
    /// The body goes limp and the agent leaves the map; once per life (the final bullet may call it after the
    /// death has been counted).
    void DeathCheck();
    /// A death in a running team battle: the agent freezes and respawns.
    void Resetnow();
    /// Back to life for a team battle respawn, at full health.
    void ResetAIplayer();

    static void registerType();

private:
    bool resolveEnemyDeath(bool fromBullet);
    void resolveTeamBattleDeath(AIproperties* shooter);
    void countDownKillTime();
    AIproperties* agent() const;

    bool timeUpRaised_ = false;  // the kill time ran out and the level was failed
};

}  // namespace game
