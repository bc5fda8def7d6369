/*
 * Scales the object up from zero width and height on enable, and on disable stops that tween and
 * sets the scale to 1.
 */
#include "game/ui_effects/Buttonanim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace game {

void Buttonanim::onEnable() {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    engine::GameObject& object = gameObject();
    // Depth starts at its present value, so only width and height grow.
    const float z = object.transform().localScale().z;
    tweens->scaleFrom(object, engine::Vec3(0.0f, 0.0f, z),
                      engine::TweenParams().withTime(0.5f).withDelay(delayvalue).withEase("easeoutback"));
}

void Buttonanim::onDisable() {
    engine::GameObject& object = gameObject();
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        // The tween is cancelled before the reset so that it cannot write over it; the next pop
        // then grows to 1, not to a half-grown size.
        tweens->cancel(object);
    }
    object.transform().setLocalScale(engine::Vec3(1.0f));
}

void Buttonanim::registerType() {
    engine::Registry::instance().define<Buttonanim>("Buttonanim").field("delayvalue", &Buttonanim::delayvalue);
}

}  // namespace game
