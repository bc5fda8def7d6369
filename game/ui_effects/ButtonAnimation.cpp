/*
 * Turns a pointer press into a scale punch on the button's own object, with the amounts and the
 * time taken from registered fields. Without a current tween system a press changes nothing.
 */
#include "game/ui_effects/ButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace game {

void ButtonAnimation::onPointerDown(const engine::PointerEventData& /*event*/) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    // The z amount is 0, so only width and height are punched.
    tweens->punchScale(gameObject(), engine::Vec3(valueX, valueY, 0.0f),
                       engine::TweenParams().withTime(timeValue).withEase(effectType));
}

void ButtonAnimation::registerType() {
    engine::Registry::instance()
        .define<ButtonAnimation>("ButtonAnimation")
        .field("valueX", &ButtonAnimation::valueX)
        .field("valueY", &ButtonAnimation::valueY)
        .field("timeValue", &ButtonAnimation::timeValue)
        .field("effectType", &ButtonAnimation::effectType);
}

}  // namespace game
