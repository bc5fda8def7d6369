#pragma once
// A sliding target of the bonus ranges: it shuttles along one local axis, each leg a tween of `timeToMove`
// seconds with `easeEffect`. On Y or Z it ping-pongs between `inititialPos` and `finalPos`. On X it does the same,
// unless `passOver` is set: then it stops at `middlePos`, waits `middleWaitDelay` seconds, runs on to `finalPos`,
// jumps back to `inititialPos` and starts again 2 s later, like a cut-out crossing a window.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
struct EnumInfo;
template <class E>
struct EnumTraits;
}  // namespace engine

namespace game {

class MoveTarget : public engine::Component {
public:
    enum class moveAxis : int32_t { X = 0, Y = 1, Z = 2 };

    static engine::Ref<MoveTarget> _instance;  // the last one started

    moveAxis axis = moveAxis::X;
    float inititialPos = 0.0f;  // local coordinate on the axis where every cycle starts
    float finalPos = 6.0f;
    float timeToMove = 5.0f;    // seconds per leg
    engine::Ease easeEffect = engine::Ease::Linear;
    bool passOver = false;      // X only: via middlePos, then a jump back
    float middlePos = 0.0f;
    float middleWaitDelay = 0.0f;

    void start() override;

    void MoveToInitPos();
    void MoveToFinalPos();
    void MoveToLastPos();
    void JumpToInitPos();

    static void registerType();

private:
    void moveTo(float coordinate, const char* then, float delay = 0.0f);
    void setCoordinate(float coordinate);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::MoveTarget::moveAxis> {
    static const EnumInfo& info();
};
