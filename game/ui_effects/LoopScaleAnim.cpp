/*
 * Starts a single scale tween in start, between (_xx, _yy) and the scale the object has at that
 * moment. Nothing here starts it again when the object is hidden and shown.
 */
#include "game/ui_effects/LoopScaleAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void LoopScaleAnim::start() {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    engine::GameObject& object = gameObject();
    const float z = object.transform().localScale().z;
    // For an object of size (1, 1), the default fields run the scale from 1.1 to 1 in 0.5 seconds
    // and then back, and so on.
    tweens->scaleFrom(object, engine::Vec3(_xx, _yy, z),
                      engine::TweenParams().withTime(_time).withDelay(_delay).withEase(_easetype).withLoop(_looptype));
}

void LoopScaleAnim::registerType() {
    engine::Registry::instance()
        .define<LoopScaleAnim>("LoopScaleAnim")
        .field("_xx", &LoopScaleAnim::_xx)
        .field("_yy", &LoopScaleAnim::_yy)
        .field("_time", &LoopScaleAnim::_time)
        .field("_delay", &LoopScaleAnim::_delay)
        .field("_easetype", &LoopScaleAnim::_easetype)
        .field("_looptype", &LoopScaleAnim::_looptype);
}

}  // namespace game
