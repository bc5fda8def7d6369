/*
 * Slides an object along one local axis by a chain of tweens, each naming the operation that
 * starts the next. start() enters at MoveToInitPos, which leads to MoveToFinalPos; from there the
 * chain either turns straight back or goes on through MoveToLastPos and JumpToInitPos, which
 * re-enters it by a timed invoke. There is no update(): the pending completion or timer is all
 * that keeps the cycle going, so a leg that cannot start ends it.
 */
#include "game/enemies/targets/MoveTarget.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// The numbers double as vector indices in moveTo and setCoordinate, so X, Y and Z must stay 0, 1
// and 2.
const engine::EnumInfo& engine::EnumTraits<game::MoveTarget::moveAxis>::info() {
    static const EnumInfo axes{"moveAxis", {{"X", 0}, {"Y", 1}, {"Z", 2}}};
    return axes;
}

namespace game {

engine::Ref<MoveTarget> MoveTarget::_instance;

namespace {

constexpr float kRestartDelay = 2.0f;  // after the jump back, before the next cycle

}  // namespace

void MoveTarget::start() {
    _instance = this;
    MoveToInitPos();
}

void MoveTarget::MoveToInitPos() { moveTo(inititialPos, "MoveToFinalPos"); }

void MoveTarget::MoveToFinalPos() {
    // Read again on each cycle, so a change to axis or passOver takes effect the next time the
    // object leaves the start.
    if (axis == moveAxis::X && passOver) {
        moveTo(middlePos, "MoveToLastPos");
        return;
    }
    moveTo(finalPos, "MoveToInitPos");
}

// The wait at middlePos is this leg's tween delay, not a separate timer.
void MoveTarget::MoveToLastPos() { moveTo(finalPos, "JumpToInitPos", middleWaitDelay); }

void MoveTarget::JumpToInitPos() {
    // Back to the start at once, out of sight of the next pass; the coordinate is local like every leg's.
    setCoordinate(inititialPos);
    // The new cycle opens with a leg to the place just jumped to, so MoveToFinalPos still comes
    // only after that leg completes.
    invoke("MoveToInitPos", kRestartDelay);
}

// `then` is looked up by name when the leg ends, so it has to be one of the operations in
// registerType.
void MoveTarget::moveTo(float coordinate, const char* then, float delay) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    // Only the chosen axis changes: on Z, from (1, 2, 3) with a coordinate of 6, the goal is (1,
    // 2, 6). The other two are held at their values from when the leg is set up.
    engine::Vec3 goal = transform().localPosition();
    goal[static_cast<int>(axis)] = coordinate;
    tweens->moveTo(gameObject(), goal,
                   engine::TweenParams()
                       .withTime(timeToMove)
                       .withDelay(delay)
                       .withEase(easeEffect)
                       .local()
                       .withOnComplete(std::string(then)));
}

void MoveTarget::setCoordinate(float coordinate) {
    engine::Vec3 at = transform().localPosition();
    at[static_cast<int>(axis)] = coordinate;
    transform().setLocalPosition(at);
}

void MoveTarget::registerType() {
    engine::Registry::instance()
        .define<MoveTarget>("MoveTarget")
        .field("axis", &MoveTarget::axis)
        .field("inititialPos", &MoveTarget::inititialPos)
        .field("finalPos", &MoveTarget::finalPos)
        .field("timeToMove", &MoveTarget::timeToMove)
        .field("easeEffect", &MoveTarget::easeEffect)
        .field("passOver", &MoveTarget::passOver)
        .field("middlePos", &MoveTarget::middlePos)
        .field("middleWaitDelay", &MoveTarget::middleWaitDelay)
        .op("MoveToInitPos", &MoveTarget::MoveToInitPos)
        .op("MoveToFinalPos", &MoveTarget::MoveToFinalPos)
        .op("MoveToLastPos", &MoveTarget::MoveToLastPos)
        .op("JumpToInitPos", &MoveTarget::JumpToInitPos)
        .staticField("_instance", &_instance);
}

}  // namespace game
