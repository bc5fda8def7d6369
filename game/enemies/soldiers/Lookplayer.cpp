/*
 * Works out the direction from the object to its target in each late update and turns the object
 * along it, leaving the direction and angles in registered fields.
 */
#include "game/enemies/soldiers/Lookplayer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/player/playercontroller.h"

namespace game {

void Lookplayer::lateUpdate() {
    const engine::GameObject* player = Playerobj.get();
    if (player == nullptr) {
        // The fallback is not stored in Playerobj, so it is looked up each frame and follows a
        // change of player.
        const playercontroller* current = playercontroller::Obj.get();
        player = current != nullptr ? &current->gameObject() : nullptr;
    }
    if (player == nullptr) {
        return;
    }
    Lookdir = player->transform().position() - transform().position();
    Lookangles = engine::math::toEuler(engine::math::lookRotation(Lookdir));
    transform().setEulerAngles(engine::Vec3(Lookangles.x, Lookangles.y, transform().eulerAngles().z));
}

void Lookplayer::registerType() {
    engine::Registry::instance()
        .define<Lookplayer>("Lookplayer")
        .field("Playerobj", &Lookplayer::Playerobj)
        .field("Lookdir", &Lookplayer::Lookdir)
        .field("Lookangles", &Lookplayer::Lookangles);
}

}  // namespace game
