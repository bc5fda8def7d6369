#pragma once
// One body part of an agent as the game sees it: which side it belongs to, whether it is a civilian's, and the
// hints the rifle's aim ray asks for while the crosshair rests on it (the secret agent's "Not To Kill", the kill
// countdown). The damage and the push are the package's.

#include "squadai/HitBox.h"

namespace game {

class AIHealth;

class AIHitBox : public squadai::HitBox {
public:
    bool IsAITeam = true;  // the part belongs to an enemy-team agent
    bool IsCivilion = false;  // the part belongs to a civilian

    /// The HUD's target label reads "Not To Kill" over the secret agent.
    void showNotToKillAI();
    /// The HUD's target label shows the seconds left to kill this agent, once it has been hit.
    void ShowAiKillTimer();

    /// The game's health of the agent this part belongs to; null when it has none.
    AIHealth* agentHealth() const;

    static void registerType();
};

}  // namespace game
