/*
 * Restarts a scale loop through a delayed call. onEnable drops the old timer and tween and resets
 * the scale; StartAnim then launches the loop. The wait is made by invoke, so the tween itself
 * carries no delay.
 */
#include "game/ui_effects/LoopScaleTweenAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void LoopScaleTweenAnim::onEnable() {
    cancelInvoke("StartAnim");
    // A pulse left over from the last showing would otherwise go on during the delay.
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        tweens->cancel(gameObject());
    }
    // The element waits out _delay at its plain size, not at the size where the last pulse
    // stopped.
    gameObject().transform().setLocalScale(engine::Vec3(1.0f));
    invoke("StartAnim", _delay);
}

// This withdraws only a start that is still pending; a pulse already running is cancelled by the
// next onEnable.
void LoopScaleTweenAnim::onDisable() { cancelInvoke("StartAnim"); }

void LoopScaleTweenAnim::StartAnim() {
    engine::GameObject& object = gameObject();
    // StartAnim is a registered op as well, so it does its own reset and cancel and does not count
    // on onEnable having just run.
    object.transform().setLocalScale(engine::Vec3(1.0f));
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    tweens->cancel(object);
    tweens->scaleTo(object, engine::Vec3(_xx, _yy, 1.0f),
                    engine::TweenParams().withTime(_time).withEase(_easetype).withLoop(_looptype));
}

void LoopScaleTweenAnim::registerType() {
    engine::Registry::instance()
        .define<LoopScaleTweenAnim>("LoopScaleTweenAnim")
        .field("_xx", &LoopScaleTweenAnim::_xx)
        .field("_yy", &LoopScaleTweenAnim::_yy)
        .field("_time", &LoopScaleTweenAnim::_time)
        .field("_delay", &LoopScaleTweenAnim::_delay)
        .field("_easetype", &LoopScaleTweenAnim::_easetype)
        .field("_looptype", &LoopScaleTweenAnim::_looptype)
        .op("StartAnim", &LoopScaleTweenAnim::StartAnim);
}

}  // namespace game
