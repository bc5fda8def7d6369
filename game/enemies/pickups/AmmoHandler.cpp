/*
 * Hides the parent of the trigger volume when a collider tagged "Player" enters; other colliders
 * are ignored, a volume without a parent only logs, and no rounds are granted here.
 */
#include "game/enemies/pickups/AmmoHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace game {

void AmmoHandler::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) {
        return;
    }
    engine::Log::error("AmmoPack Triggered with player");
    if (engine::GameObject* pack = gameObject().parent()) {
        pack->setActive(false);
    }
}

void AmmoHandler::registerType() { engine::Registry::instance().define<AmmoHandler>("AmmoHandler"); }

}  // namespace game
