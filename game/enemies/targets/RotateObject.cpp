/*
 * Turns an object either steadily or in timed flips, as isRotateTween chooses. In the steady case
 * update() turns it a little each frame while rotate is set. In the other, start() schedules
 * RotateLoop, and from then on it and RotateLoop2 schedule each other by name, tipping the object
 * to rotateVal and back to 0. speed serves both but differs in meaning: a rate per second in
 * update(), a duration in seconds in flipTo.
 */
#include "game/enemies/targets/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// The numbers index the vector built in update(), so they must stay 0, 1 and 2.
const engine::EnumInfo& engine::EnumTraits<game::RotateObject::rotateAxis>::info() {
    static const EnumInfo axes{"rotateAxis", {{"X", 0}, {"Y", 1}, {"Z", 2}}};
    return axes;
}

namespace game {

engine::Ref<RotateObject> RotateObject::_instance;

namespace {

constexpr float kFirstFlipDelay = 1.0f;
// A speed of 0.5 leaves the object still for 1.5 s between flips; a speed above 2 would have the
// next flip start before this one ends.
constexpr float kFlipHold = 2.0f;  // from the start of one flip to the start of the next move

}  // namespace

void RotateObject::start() {
    _instance = this;
    // Overwrites whatever rotate was set to before; isHit alone decides whether a steady turn
    // begins at once.
    rotate = !isHit;
    if (isRotateTween) {
        invoke("RotateLoop", kFirstFlipDelay);
    }
}

void RotateObject::RotateLoop() {
    flipTo(static_cast<float>(rotateVal));
    invoke("RotateLoop2", kFlipHold);
}

void RotateObject::RotateLoop2() {
    flipTo(0.0f);
    invoke("RotateLoop", kFlipHold);
}

void RotateObject::flipTo(float degrees) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    // Flips work on x whatever axis says; y and z are read afresh so that each flip keeps the
    // current ones.
    engine::Vec3 angles = transform().localEulerAngles();
    angles.x = degrees;
    tweens->rotateTo(gameObject(), angles,
                     engine::TweenParams().withTime(speed).withEase(engine::Ease::Linear).local());
}

void RotateObject::update() {
    if (!rotate || isRotateTween) {
        return;
    }
    engine::Vec3 about{0.0f};
    // Makes a unit vector along the chosen axis: Y gives (0, 1, 0).
    about[static_cast<int>(axis)] = 1.0f;
    transform().rotate(about, speed * engine::Time::delta(), engine::Space::Self);
}

void RotateObject::registerType() {
    engine::Registry::instance()
        .define<RotateObject>("RotateObject")
        .field("speed", &RotateObject::speed)
        .field("axis", &RotateObject::axis)
        .field("isRotateTween", &RotateObject::isRotateTween)
        .field("rotateVal", &RotateObject::rotateVal)
        .field("rotate", &RotateObject::rotate)
        .field("isHit", &RotateObject::isHit)
        .op("RotateLoop", &RotateObject::RotateLoop)
        .op("RotateLoop2", &RotateObject::RotateLoop2)
        .staticField("_instance", &_instance);
}

}  // namespace game
