/*
 * Switches on the explosion object when a collider tagged "Player" enters the volume; a
 * `Checkexplosion` on that object starts its blast from being enabled, and an unset `Blastobj` is
 * skipped.
 */
#include "game/enemies/pickups/Checkblasttrigger.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace game {

void Checkblasttrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player") && Blastobj) {
        Blastobj->setActive(true);
    }
}

void Checkblasttrigger::registerType() {
    engine::Registry::instance()
        .define<Checkblasttrigger>("Checkblasttrigger")
        .field("Blastobj", &Checkblasttrigger::Blastobj);
}

}  // namespace game
