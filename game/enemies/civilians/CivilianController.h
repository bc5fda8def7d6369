#pragma once
// A civilian or a hostage: someone the player must not shoot. It stands where it was placed in the world (it
// leaves its level group), counts into the level's civilians, walks in place or kneels with raised hands, and
// when shot falls as a ragdoll; the level is lost 2.1 s after each hit.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class NavAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class CivilianController : public engine::Component {
public:
    static constexpr float kPushDelay = 0.1f;  // from the hit to the push on every body
    static constexpr float kFailDelay = 2.0f;  // from the push to the failed level
    static constexpr int32_t kCivilianKilledMessage = 4;

    std::vector<engine::Ref<engine::Rigidbody>> AllRigidbody;  // the ragdoll's bodies, gathered on the first frame
    engine::Vec3 dir{0.0f};  // the direction of the fatal shot
    engine::Ref<engine::Animator> animator;  // its own when not set
    engine::Ref<engine::NavAgent> navi;  // its own when not set
    bool isdie = false;
    bool IsHostage = true;  // kneels with raised hands instead of walking

    void start() override;

    /// A shot along `_dir` (unit length) hits the civilian.
    void ApplDamage(engine::Vec3 _dir);

    static void registerType();

private:
    void becomeRagdoll();
    engine::Coroutine fallAndFail();
};

}  // namespace game
