/*
 * Aims in two separate parts each late update: the body turns flat toward the target, and the
 * spine takes up the height difference as pitch. The target is either a record, followed as it
 * moves, or a fixed point, and setting one drops the other. lateUpdate works out the pitch and
 * applySpine lays it over whatever pose the animation left. The gun reads only the flat part,
 * through onTarget.
 */
#include "squadai/AimController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "squadai/TargetRecord.h"

namespace squadai {

namespace {
engine::Vec3 flat(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void AimController::awake() {
    target_ = nullptr;
    hasPoint_ = false;
    pitch_ = 0.0f;
    spineKnown_ = false;
}

void AimController::onDisable() {}

engine::GameObject& AimController::bodyObject() const {
    if (engine::GameObject* b = body.get()) {
        return *b;
    }
    if (TargetRecord* record = TargetRecord::of(gameObject())) {
        return record->gameObject();
    }
    return gameObject();
}

void AimController::setTarget(TargetRecord* target) {
    target_ = target;
    hasPoint_ = false;
}

void AimController::setTargetPoint(const engine::Vec3& point) {
    target_ = nullptr;
    point_ = point;
    hasPoint_ = true;
}

void AimController::clearTarget() {
    target_ = nullptr;
    hasPoint_ = false;
}

engine::Vec3 AimController::targetPoint() const {
    if (const TargetRecord* t = target_.get()) {
        return t->aimPosition();
    }
    return point_;
}

bool AimController::onTarget() const {
    if (!hasTarget()) {
        return false;
    }
    const engine::Transform& t = bodyObject().transform();
    const engine::Vec3 toTarget = flat(targetPoint() - t.position());
    // Straight above or below the target there is no heading to compare, so the aim counts as
    // good.
    if (engine::math::length(toTarget) < 1e-3f) {
        return true;
    }
    // Height is ignored, so this can be true while the spine is still tilting toward the target.
    return engine::math::angle(flat(t.forward()), toTarget) <= aimTolerance;
}

void AimController::lateUpdate() {
    // One limit serves both heading and pitch: at 360 degrees a second, a frame of 0.02 s allows
    // 7.2 degrees of each.
    const float maxTurn = turnSpeed * engine::Time::delta();
    float wantedPitch = 0.0f;
    if (hasTarget()) {
        engine::Transform& t = bodyObject().transform();
        const engine::Vec3 aimPoint = targetPoint();
        const engine::Vec3 toTarget = flat(aimPoint - t.position());
        if (engine::math::length(toTarget) > 1e-3f) {
            t.setRotation(engine::math::rotateTowards(t.rotation(), engine::math::lookRotation(toTarget), maxTurn));
        }
        const engine::GameObject* spine = spineBone.get();
        const engine::Vec3 from = spine != nullptr ? spine->transform().position() : t.position();
        const engine::Vec3 delta = aimPoint - from;
        const float horizontal = engine::math::length(flat(delta));
        // A positive angle about X tilts forward down.
        wantedPitch = engine::math::clamp(std::atan2(-delta.y, horizontal) * engine::math::kRadToDeg, -maxSpinePitch,
                                          maxSpinePitch);
    }
    // Runs without a target too, with a wanted pitch of 0, which brings the spine back gradually
    // instead of in a jump.
    pitch_ = engine::math::moveTowards(pitch_, wantedPitch, maxTurn);
    applySpine();
}

void AimController::applySpine() {
    engine::GameObject* spine = spineBone.get();
    if (spine == nullptr) {
        return;
    }
    const engine::Quat now = spine->transform().localRotation();
    // Anything but our own last write (give or take rounding on its way through physics) means the animation
    // posed the spine this frame: bend from that pose.
    const bool ours = spineKnown_ && std::abs(glm::dot(now, spineWritten_)) > 1.0f - 1e-6f;
    if (!ours) {
        spineBase_ = now;
        spineKnown_ = true;
    }
    // Built from the stored base, not the current pose. On a spine nothing animates, adding to the
    // current pose would pile up: a steady pitch of 10 degrees would become 20 on the second
    // frame.
    spineWritten_ = spineBase_ * engine::math::angleAxis(pitch_, engine::math::kRight);
    spine->transform().setLocalRotation(spineWritten_);
}

}  // namespace squadai
