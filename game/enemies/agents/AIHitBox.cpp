/*
 * Finds the game health behind a body part and, when a level rule concerns that agent, writes a
 * hint to the HUD. Both hints share one label, so the later write wins.
 */
#include "game/enemies/agents/AIHitBox.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/hud/UIcontrol.h"

namespace game {
namespace {

void showOnTargetLabel(const std::string& text) {
    const UIcontrol* hud = UIcontrol::Obj.get();
    if (hud != nullptr && hud->AiRandomIndex) {
        hud->AiRandomIndex->text = text;
    }
}

}  // namespace

AIHealth* AIHitBox::agentHealth() const {
    // The cast gives null for a missing health and for one that is not an AIHealth; both cases
    // fall through to the parent search.
    if (auto* own = dynamic_cast<AIHealth*>(health())) {
        return own;
    }
    return gameObject().getComponentInParent<AIHealth>();
}

void AIHitBox::showNotToKillAI() {
    const AIHealth* h = agentHealth();
    if (UIcontrol::isAiNotToKill && h != nullptr && UIcontrol::AiPlayerNotToKill == h->AiRandomNumber) {
        showOnTargetLabel("Not To Kill");
    }
}

void AIHitBox::ShowAiKillTimer() {
    const AIHealth* h = agentHealth();
    if (!UIcontrol::isKillAiWithinTime || h == nullptr || !h->isHitBullet || h->Isdead) {
        return;
    }
    engine::Log::error("{}:==KIll Time", h->AiKillTimer);
    // AIHealth rounds the countdown up, so 6.2 seconds left reads "7".
    showOnTargetLabel(std::to_string(h->AiKillTimer));
}

void AIHitBox::registerType() {
    engine::Registry::instance()
        .define<AIHitBox>("AIHitBox")
        .base<squadai::HitBox>()
        .field("IsAITeam", &AIHitBox::IsAITeam)
        .field("IsCivilion", &AIHitBox::IsCivilion)
        .op("showNotToKillAI", &AIHitBox::showNotToKillAI)
        .op("ShowAiKillTimer", &AIHitBox::ShowAiKillTimer);
}

}  // namespace game
