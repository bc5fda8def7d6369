/*
 * Moves a bullet by ray: each frame `update` casts along the stretch about to be covered, then
 * either ends the flight at a hit that counts or moves the bullet on. `launch` starts the flight,
 * and `finish` ends it and switches the object off, which frees it for its pool. Enabling the
 * object clears the flight, so `launch` must come after that.
 */
#include "squadai/Projectile.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "squadai/HitBox.h"
#include "squadai/TargetRecord.h"

namespace squadai {

void Projectile::onEnable() {
    flying_ = false;
    age_ = 0.0f;
}

void Projectile::launch(float bulletDamage, int32_t shooterTeam, engine::GameObject* shooterBody, float bulletSpeed,
                        float push) {
    damage = bulletDamage;
    teamID = shooterTeam;
    shooter = shooterBody;
    speed = bulletSpeed;
    force = push;
    flying_ = true;
    age_ = 0.0f;
}

void Projectile::onImpact(const engine::RaycastHit& /*hit*/) {}

bool Projectile::passesThrough(const engine::GameObject& object) const {
    if (const engine::GameObject* body = shooter.get();
        body != nullptr && (&object == body || object.isDescendantOf(*body))) {
        return true;
    }
    // A negative team skips the team test, leaving only the shooter's own parts to pass through. A
    // team mate's collider without a hit box stops the bullet.
    if (teamID < 0 || object.getComponent<HitBox>() == nullptr) {
        return false;
    }
    const TargetRecord* record = TargetRecord::of(object);
    return record != nullptr && record->teamID == teamID;
}

void Projectile::finish() {
    flying_ = false;
    gameObject().setActive(false);  // back to its pool, which hands out switched-off items again
}

void Projectile::update() {
    if (!flying_) {
        return;
    }
    const float dt = engine::Time::delta();
    age_ += dt;
    if (age_ > lifeTime) {
        finish();
        return;
    }
    engine::Transform& t = transform();
    const engine::Vec3 from = t.position();
    const engine::Vec3 direction = t.forward();
    // At 120 m/s and a frame of 1/60 s this is 2 m, far enough to jump a thin wall if only the end
    // point were tested.
    const float travel = speed * dt;
    if (engine::Physics* physics = engine::Physics::current(); physics != nullptr && travel > 0.0f) {
        static thread_local std::vector<engine::RaycastHit> hits;
        physics->raycastAll(from, direction, travel, static_cast<engine::LayerMask>(hitMask), hits);
        // The first entry not passed through ends the flight, so the loop relies on the hits being
        // listed nearest first.
        for (const engine::RaycastHit& hit : hits) {
            if (hit.gameObject == nullptr || passesThrough(*hit.gameObject)) {
                continue;
            }
            const engine::RaycastHit struck = hit;  // the list is reused by any ray the hooks cast
            if (HitBox* part = struck.gameObject->getComponent<HitBox>()) {
                part->ApplyDamage(damage, force, direction, shooter, false);
            }
            t.setPosition(struck.point);
            // Runs before `finish`, so the hook still finds the bullet active and standing at the
            // point of impact.
            onImpact(struck);
            finish();
            return;
        }
    }
    t.setPosition(from + direction * travel);
}

}  // namespace squadai
