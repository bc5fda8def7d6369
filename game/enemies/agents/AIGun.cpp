/*
 * Each shot of an agent has two independent results: an instant ray that hurts the player, and a
 * pooled projectile that carries its own damage, team and shooter. start() settles both damage
 * numbers once, and the shot overrides only read them afterwards. The projectile and the muzzle
 * flash come from the shared Poolmanager and are skipped when it has nothing to give, while the
 * ray needs only physics.
 */
#include "game/enemies/agents/AIGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/LevelHooks.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "game/player/Poolmanager.h"
#include "game/player/playercontroller.h"
#include "squadai/Projectile.h"

namespace game {

// Any level, zero and negatives included, ends in one of the four bands, so the index stays inside
// the array. Level 6 fails the first two tests, passes the third and takes 0.4 with the default
// values.
float AIGun::playerDamageForLevel(int32_t level) const {
    if (level < 3) {
        return Playerdamageval[0];
    }
    if (level < 5) {
        return Playerdamageval[1];
    }
    if (level < 7) {
        return Playerdamageval[2];
    }
    return Playerdamageval[3];
}

void AIGun::start() {
    squadai::AgentGun::start();
    damageVal = playerDamageForLevel(LevelselectionPage::CurrentLevel);
    // Outside solo mode the team value replaces the one just chosen by level; when the hook
    // returns nothing, the level's value stands.
    if (!Menupage::IsSolomode) {
        if (const auto teamDamage = levelhooks::teamDamageToPlayer()) {
            damageVal = *teamDamage;
        }
    }
    // AIproperties::SetTeamsNow writes this same field, so its Damagevalue lasts only if it is
    // called after this line has run.
    Applydamagevalue = kAgentBulletDamage;
}

void AIGun::onShot(const squadai::ShotInfo& /*shot*/) {
    engine::Physics* physics = engine::Physics::current();
    if (physics == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    // Only the one object the ray reports is judged: if it lacks the Player tag, the player takes
    // nothing from this shot.
    if (!physics->raycast(muzzlePosition(), muzzleForward(), kPlayerRayLength, engine::kDefaultRaycastMask, hit) ||
        hit.gameObject == nullptr || !hit.gameObject->compareTag("Player")) {
        return;
    }
    // The tagged object may be a child of the player, so the controller is looked up through its
    // parents.
    if (auto* player = hit.gameObject->getComponentInParent<playercontroller>()) {
        player->DamagePlayer(damageVal);
    }
}

engine::GameObject* AIGun::spawnProjectile(const squadai::ShotInfo& shot) {
    Poolmanager* pool = Poolmanager::Obj.get();
    engine::GameObject* bullet = pool != nullptr ? pool->GetPoolobject(Bullettypevalue) : nullptr;
    if (bullet == nullptr) {
        return nullptr;
    }
    bullet->transform().setPositionAndRotation(shot.origin, engine::math::lookRotation(shot.direction));
    if (auto* flight = bullet->getComponent<squadai::Projectile>()) {
        // The agent's object is preferred to the gun's because AIHealth credits a team battle kill
        // by finding AIproperties from the shooter.
        engine::GameObject* shooter = _AIpropertiesref ? &_AIpropertiesref->gameObject() : &gameObject();
        flight->launch(Applydamagevalue, teamID(), shooter, bulletSpeed, bulletForce);
    }
    return bullet;
}

void AIGun::showMuzzleFlash() {
    Poolmanager* pool = Poolmanager::Obj.get();
    if (pool == nullptr) {
        return;
    }
    engine::GameObject* flash = pool->GetPoolobject(pool->GetEffectIndex(Poolmanager::EffectType::muzzleeffect));
    if (flash == nullptr) {
        return;
    }
    // The flash sits on the flash point, else on the bullet spawn point, else on the gun itself.
    engine::GameObject& at = flashPoint ? *flashPoint : bulletSpawnPoint ? *bulletSpawnPoint : gameObject();
    // The parent is set before the local pose, since a pooled flash may still hold the pose of its
    // last use and zero must mean the new parent's origin.
    flash->transform().setParent(&at.transform(), false);
    flash->transform().setLocalPosition(engine::Vec3{0.0f});
    flash->transform().setLocalRotation(engine::math::identity());
}

void AIGun::registerType() {
    engine::Registry::instance()
        .define<AIGun>("AIGun")
        .base<squadai::AgentGun>()
        .field("Bullettypevalue", &AIGun::Bullettypevalue)
        .field("_AIpropertiesref", &AIGun::_AIpropertiesref)
        .field("Playerdamageval", &AIGun::Playerdamageval)
        .field("IsAITeam", &AIGun::IsAITeam)
        .field("Applydamagevalue", &AIGun::Applydamagevalue)
        .field("damageVal", &AIGun::damageVal)
        .op("playerDamageForLevel", &AIGun::playerDamageForLevel);
}

}  // namespace game
