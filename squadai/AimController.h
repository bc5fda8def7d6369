#pragma once
// Turns the agent toward what it fires at: the body about its vertical axis, the spine bone up and down, at
// `turnSpeed` degrees a second. `onTarget` tells the gun when the aim is within `aimTolerance` of the target.
// Without a target the body keeps its heading and the spine straightens. Disabled (frozen, dead), it turns nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace squadai {

class TargetRecord;

class AimController : public engine::Component {
public:
    /// The bone bent to aim up and down (the game also reads it: where the agent's chest is).
    engine::Ref<engine::GameObject> spineBone;
    float turnSpeed = 360.0f;
    float maxSpinePitch = 60.0f;
    float aimTolerance = 10.0f;
    /// The body turned toward the target; the agent's root when unset.
    engine::Ref<engine::GameObject> body;

    void setTarget(TargetRecord* target);
    void setTargetPoint(const engine::Vec3& point);
    void clearTarget();
    bool hasTarget() const { return hasPoint_ || target_; }
    engine::Vec3 targetPoint() const;
    /// Whether the body faces the target within `aimTolerance` degrees (false without a target).
    bool onTarget() const;
    /// Current pitch of the spine, degrees (positive: aims down).
    float spinePitch() const { return pitch_; }

    void awake() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    engine::GameObject& bodyObject() const;
    void applySpine();

    engine::Ref<TargetRecord> target_;
    bool hasPoint_ = false;
    engine::Vec3 point_{0.0f};
    float pitch_ = 0.0f;
    // The spine's pose without the aim: what the animation left there, or (when nothing animates it) the pose it
    // had before the aim first bent it.
    engine::Quat spineBase_ = engine::math::identity();
    engine::Quat spineWritten_ = engine::math::identity();
    bool spineKnown_ = false;
};

}  // namespace squadai
