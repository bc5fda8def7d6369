#include "game/enemies/level/FinishTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/hud/InGameUIManager.h"

namespace game {

void FinishTrigger::onTriggerEnter(engine::Collider& other) {
    // The player's body is its character controller; a kit, a bullet or a ragdoll limb passing through is not.
    if (dynamic_cast<engine::CharacterController*>(&other) == nullptr) {
        return;
    }
    reached(other.gameObject());
}

void FinishTrigger::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject != nullptr) {
        reached(*collision.gameObject);
    }
}

void FinishTrigger::reached(engine::GameObject& other) {
    engine::Log::error("{}", other.tag());
    if (other.tag() != "Player" || other.name() == "AI_Player") {
        return;
    }
    if (InGameUIManager* pages = InGameUIManager::Obj.get()) {
        pages->ShowLevelCompletePage();
    }
}

void FinishTrigger::registerType() { engine::Registry::instance().define<FinishTrigger>("FinishTrigger"); }

}  // namespace game
