#pragma once
// A target that spins or flips. A spinner turns about one of its local axes at `speed` degrees a second; a flipper
// (`isRotateTween`) tips over to `rotateVal` degrees about X in `speed` seconds, back to upright 2 s later, and
// again 2 s after that, for ever. A target set up as hit (`isHit`) does not spin.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
struct EnumInfo;
template <class E>
struct EnumTraits;
}  // namespace engine

namespace game {

class RotateObject : public engine::Component {
public:
    enum class rotateAxis : int32_t { X = 0, Y = 1, Z = 2 };

    static engine::Ref<RotateObject> _instance;

    float speed = 1.0f;  // degrees a second when spinning; seconds per flip when flipping
    rotateAxis axis = rotateAxis::X;
    bool isRotateTween = false;
    int32_t rotateVal = 0;  // degrees of a flip
    bool rotate = false;
    bool isHit = false;

    void start() override;
    void update() override;

    void RotateLoop();
    void RotateLoop2();

    static void registerType();

private:
    void flipTo(float degrees);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::RotateObject::rotateAxis> {
    static const EnumInfo& info();
};
