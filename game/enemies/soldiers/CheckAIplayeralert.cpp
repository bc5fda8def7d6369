#include "game/enemies/soldiers/CheckAIplayeralert.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/enemies/soldiers/AIplayercontrol.h"

namespace game {

void CheckAIplayeralert::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& limb = other.gameObject();
    if (limb.layer() != AIplayercontrol::kEnemyLayer) {
        return;
    }
    // The soldier is the limb's nearest ancestor that answers to the alert (its scene root may be a level group).
    limb.sendMessageUpwards("Alertplayernow");
}

void CheckAIplayeralert::registerType() {
    engine::Registry::instance().define<CheckAIplayeralert>("CheckAIplayeralert");
}

}  // namespace game
