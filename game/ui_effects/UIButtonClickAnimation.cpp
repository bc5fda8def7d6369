/*
 * Plays both halves of a button press against one stored size, scalevalues. onEnable records the
 * size, a press tweens up to it from a smaller one, a release tweens to it, and onDisable restores
 * it, so an interrupted press does not change the size the next one uses.
 */
#include "game/ui_effects/UIButtonClickAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace game {

void UIButtonClickAnimation::onEnable() {
    // A button still popping in from nothing would otherwise press down to nothing.
    const engine::Vec3 scale = gameObject().transform().localScale();
    // If either axis is 0, the size recorded earlier, or the initial (1, 1, 1), is kept.
    if (scale.x != 0.0f && scale.y != 0.0f) {
        scalevalues = scale;
    }
}

void UIButtonClickAnimation::onDisable() {
    engine::GameObject& object = gameObject();
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens != nullptr && tweens->isTweening(object)) {
        tweens->cancel(object);
    }
    // Comes after the cancel so that no tween writes over it, and so the next onEnable reads the
    // full size.
    object.transform().setLocalScale(scalevalues);
}

void UIButtonClickAnimation::onPointerDown(const engine::PointerEventData& /*event*/) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    engine::GameObject& object = gameObject();
    tweens->cancel(object);
    // A second press may arrive mid-tween, so the full size is set again for scaleFrom to end on.
    // A button of size 1 then runs from 0.75 to 1 in 0.1 seconds.
    object.transform().setLocalScale(scalevalues);
    tweens->scaleFrom(object, scalevalues * 0.75f, engine::TweenParams().withTime(0.1f).withEase("linear"));
}

void UIButtonClickAnimation::onPointerUp(const engine::PointerEventData& /*event*/) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    // The delay equals the length of the press tween, so even a quick tap lets the press finish
    // before the bounce begins.
    tweens->scaleTo(gameObject(), scalevalues,
                    engine::TweenParams().withTime(0.1f).withDelay(0.1f).withEase("easeOutBounce"));
}

void UIButtonClickAnimation::registerType() {
    engine::Registry::instance()
        .define<UIButtonClickAnimation>("UIButtonClickAnimation")
        .field("scalevalues", &UIButtonClickAnimation::scalevalues);
}

}  // namespace game
