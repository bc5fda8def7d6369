/*
 * Applies one blast each time the component is enabled: `onEnable` starts a coroutine that waits
 * `kDelay`, looks up the player, records the distance and, unless something rules it out, deals
 * the damage and triggers the camera shake.
 */
#include "game/enemies/pickups/Checkexplosion.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"

namespace game {

void Checkexplosion::onEnable() { startCoroutine(blast()); }

engine::Coroutine Checkexplosion::blast() {
    co_await engine::WaitForSeconds{kDelay};
    playercontroller* player = playercontroller::Obj.get();
    if (player == nullptr) {
        co_return;
    }
    // Measured after the wait, so it counts where the player stands then; at 10.9 units the blast
    // costs 30, at exactly 11 nothing.
    dist = engine::math::distance(player->transform().position(), transform().position());
    // The rig's flag, and the player's own, which the last kill sets before the rig flies.
    if (dist >= kBlastRadius || Finalbullet::IsFinalBullet || player->Finalbulletnow) {
        co_return;
    }
    player->DamagePlayer(kDamage);
    if (player->Playercamanim) {
        player->Playercamanim->setTrigger("Shake");
    }
}

void Checkexplosion::registerType() {
    engine::Registry::instance().define<Checkexplosion>("Checkexplosion").field("dist", &Checkexplosion::dist);
}

}  // namespace game
