/*
 * Casts a spread of rays from its own transform and leaves a mark where they strike untagged
 * objects. fire() picks each direction, records the hit and asks nextMark() for a mark, which it
 * then attaches to the struck object. The marks are shared through a pool of at most kMaxMarks, so
 * a mark must be deactivated before it can be used again.
 */
#include "game/player/RayCastFire_Assault.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "game/common/EffectTemplates.h"

namespace game {

engine::Ref<RayCastFire_Assault> RayCastFire_Assault::myScript;

void RayCastFire_Assault::fire() {
    engine::Physics* physics = engine::Physics::current();
    if (physics == nullptr) {
        return;
    }
    const engine::Transform& t = transform();
    for (int32_t i = 0; i < projectilecount; ++i) {
        const float a = engine::Random::range(-inaccuracy, inaccuracy);
        const float b = engine::Random::range(-inaccuracy, inaccuracy);
        // With inaccuracy 0.1, a ray may stray up to 1 unit upwards and 1 unit sideways for every
        // 10 units forward.
        const engine::Vec3 direction = t.forward() + t.up() * a + t.right() * b;
        engine::RaycastHit result;
        if (!physics->raycast(t.position(), direction, kRange, engine::kDefaultRaycastMask, result)) {
            continue;
        }
        // Recorded before the tag test, so tagged objects count too; with several rays, the last
        // one to strike remains.
        hit = RayHitRecord{result.gameObject, result.point, result.normal, result.distance};
        if (!result.gameObject->compareTag("Untagged")) {
            continue;
        }
        engine::GameObject* mark = nextMark(result.point, result.normal);
        if (mark != nullptr) {
            mark->transform().setParent(&result.gameObject->transform(), true);
            mark->setName("BulletShot");
        }
    }
}

engine::GameObject* RayCastFire_Assault::nextMark(const engine::Vec3& point, const engine::Vec3& normal) {
    pruneDestroyed(marks_);  // marks go with the scenery they stuck to
    if (static_cast<int>(marks_.size()) < kMaxMarks) {
        engine::GameObject* mark = cloneTemplate(impactnormal, point, upAlong(normal), true);
        if (mark != nullptr) {
            marks_.emplace_back(mark);
        }
        return mark;
    }
    engine::GameObject* mark = firstInactive(marks_);
    if (mark != nullptr) {
        // Moved before it is activated, so a reused mark does not appear at its previous place.
        mark->transform().setPositionAndRotation(point, upAlong(normal));
        mark->setActive(true);
    }
    return mark;
}

void RayCastFire_Assault::registerType() {
    engine::Registry::instance()
        .define<RayCastFire_Assault>("RayCastFire_Assault")
        .field("projectilecount", &RayCastFire_Assault::projectilecount)
        .field("inaccuracy", &RayCastFire_Assault::inaccuracy)
        .field("impactnormal", &RayCastFire_Assault::impactnormal)
        .op("fire", &RayCastFire_Assault::fire)
        .staticField("myScript", &myScript);
}

}  // namespace game
