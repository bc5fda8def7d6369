#pragma once
// A second shot component that only marks scenery: rays spread by `inaccuracy` leave a "BulletShot" mark stuck
// to what they hit, taken from a pool of marks that have faded. It deals no damage.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/raycastfire.h"

namespace game {

class RayCastFire_Assault : public engine::Component {
public:
    static engine::Ref<RayCastFire_Assault> myScript;

    int32_t projectilecount = 1;
    float inaccuracy = 0.1f;  // largest sideways and upward offset of a ray per unit forward
    std::string impactnormal;  // mark template
    RayHitRecord hit;

    static constexpr float kRange = 500.0f;
    // Marks come from a pool, reused once they fade: held fire makes no new objects. A mark shows for a few
    // seconds, and the rifle fires ten times a second.
    static constexpr int kMaxMarks = 50;

    void awake() override { myScript = this; }

    /// Answers the message "fire".
    void fire();

    static void registerType();

private:
    /// A mark at `point` facing out along `normal`: a new one while the pool is short, else a faded one; null when
    /// every mark still shows.
    engine::GameObject* nextMark(const engine::Vec3& point, const engine::Vec3& normal);

    std::vector<engine::Ref<engine::GameObject>> marks_;
};

}  // namespace game
