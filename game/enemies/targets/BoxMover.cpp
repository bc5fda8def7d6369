/*
 * Moves an object round a ring of way-points with linear tweens, in one of two ways picked by
 * IsMoveparent. In a patrol, start() sends target to box[0], and onTriggerEnter matches the
 * entering object's name to a way-point and hands the index after it to moveTarget. Otherwise
 * start() only records the instance, and MoveParent steps this component's own object, keeping its
 * place in ParentMoveIndex. Both ways look the way-point up with pointAt, so an empty slot means
 * no move.
 */
#include "game/enemies/targets/BoxMover.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Ref<BoxMover> BoxMover::_instance;

namespace {

constexpr float kBoardMoveTime = 1.0f;

// The way-point at `index`, null when there is none there or it is gone.
engine::GameObject* pointAt(const std::vector<engine::Ref<engine::GameObject>>& points, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= points.size()) {
        return nullptr;
    }
    return points[static_cast<size_t>(index)].get();
}

void moveLinear(engine::GameObject& object, const engine::GameObject& to, float seconds) {
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        tweens->moveTo(object, to.transform().position(),
                       engine::TweenParams().withTime(seconds).withEase(engine::Ease::Linear));
    }
}

}  // namespace

void BoxMover::start() {
    _instance = this;
    if (IsMoveparent) {
        return;
    }
    // Reached only by a patrol; a board moved by MoveParent leaves the time scale as it finds it.
    engine::Time::setScale(1.0f);
    moveTarget(0);
    engine::Log::error("Move...");
}

void BoxMover::onTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject().name();
    engine::Log::error("name___{}", name);
    // The match is by name and the first one wins, so way-points need distinct names: of two that
    // share one, the later is never matched.
    for (size_t i = 0; i < box.size(); ++i) {
        if (!box[i] || box[i]->name() != name) {
            continue;
        }
        // The remainder closes the ring: with 3 way-points, entering box[2] gives (2 + 1) % 3 = 0.
        // The loop body runs only when box has entries, so the divisor is not zero.
        triggeredIndex = static_cast<int32_t>((i + 1) % box.size());
        isTriggered = true;
        engine::Log::error("isTriggered__{}", isTriggered ? "True" : "False");
        engine::Tweens* tweens = engine::Tweens::current();
        // The running move has to be cancelled before moveTarget starts the next one below.
        if (ishit && tweens != nullptr && target) {
            tweens->cancel(*target);
        }
        break;
    }
    if (!isTriggered) {
        return;
    }
    moveTarget(triggeredIndex);
    engine::Log::error("Move___");
}

void BoxMover::moveTarget(int32_t index) {
    const engine::GameObject* point = pointAt(box, index);
    if (!target || point == nullptr) {
        return;
    }
    moveLinear(*target, *point, time);
}

void BoxMover::MoveParent() {
    if (!IsMoveparent || box.empty()) {
        return;
    }
    // The index is a registered field and box can change size, so a value out of range starts the
    // ring again: 5 with 3 way-points becomes 0.
    if (ParentMoveIndex < 0 || static_cast<size_t>(ParentMoveIndex) >= box.size()) {
        ParentMoveIndex = 0;
    }
    if (const engine::GameObject* point = pointAt(box, ParentMoveIndex)) {
        moveLinear(gameObject(), *point, kBoardMoveTime);
    }
    // The index moves on even when the slot was empty, so a missing way-point costs one call and
    // does not hold the board there.
    ParentMoveIndex = static_cast<int32_t>((static_cast<size_t>(ParentMoveIndex) + 1) % box.size());
}

void BoxMover::registerType() {
    engine::Registry::instance()
        .define<BoxMover>("BoxMover")
        .field("target", &BoxMover::target)
        .field("box", &BoxMover::box)
        .field("isTriggered", &BoxMover::isTriggered)
        .field("IsMoveparent", &BoxMover::IsMoveparent)
        .field("ishit", &BoxMover::ishit)
        .field("time", &BoxMover::time)
        .field("triggeredIndex", &BoxMover::triggeredIndex)
        .field("ParentMoveIndex", &BoxMover::ParentMoveIndex)
        .op("MoveParent", &BoxMover::MoveParent)
        .staticField("_instance", &_instance);
}

}  // namespace game
