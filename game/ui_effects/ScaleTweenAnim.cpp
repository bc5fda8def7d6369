/*
 * Plays a scale pop on enable and counts it in Animcount, which decides whether later enables are
 * skipped in once-only mode. The count is a registered field, so a value above 0 set beforehand
 * suppresses even the first pop.
 */
#include "game/ui_effects/ScaleTweenAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace game {

void ScaleTweenAnim::onEnable() {
    if (IsAnimOncePerSceneActive && Animcount > 0) {
        return;
    }
    engine::GameObject& object = gameObject();
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens != nullptr) {
        tweens->cancel(object);
    }
    // The pop ends at the scale the object has when it starts, so full size is set first; a pop
    // cut off at 0.4 would otherwise make the next one stop there.
    object.transform().setLocalScale(DefaultScaleValue);
    if (tweens != nullptr) {
        tweens->scaleFrom(object, engine::Vec3(0.0f, 0.0f, DefaultScaleValue.z),
                          engine::TweenParams().withTime(AnimTime).withDelay(AnimDelay).withEase(tweenType));
    }
    // Showings without a tween system count too; the object then simply appears at full size.
    ++Animcount;
}

void ScaleTweenAnim::registerType() {
    engine::Registry::instance()
        .define<ScaleTweenAnim>("ScaleTweenAnim")
        .field("AnimTime", &ScaleTweenAnim::AnimTime)
        .field("AnimDelay", &ScaleTweenAnim::AnimDelay)
        .field("DefaultScaleValue", &ScaleTweenAnim::DefaultScaleValue)
        .field("tweenType", &ScaleTweenAnim::tweenType)
        .field("IsAnimOncePerSceneActive", &ScaleTweenAnim::IsAnimOncePerSceneActive)
        .field("Animcount", &ScaleTweenAnim::Animcount);
}

}  // namespace game
