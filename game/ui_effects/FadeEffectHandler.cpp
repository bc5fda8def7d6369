/*
 * Runs an alpha fade on the object's Image at each enable. onEnable writes the starting alpha
 * itself, then a value tween names OnUpdateProcess as the receiver of its steps.
 */
#include "game/ui_effects/FadeEffectHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace game {

void FadeEffectHandler::onEnable() {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens != nullptr) {
        tweens->cancel(gameObject());
    }
    // Mode 0 with fadeAmount 1 runs from 0 to 1; mode 1 with fadeAmount 0 runs from 1 to 0.
    const float from = _fademode == 0 ? 0.0f : 1.0f;
    // Written at once, so the starting alpha already shows during fadeDelay.
    OnUpdateProcess(from);
    if (tweens != nullptr) {
        tweens->valueTo(*this, "OnUpdateProcess", from, fadeAmount,
                        engine::TweenParams().withTime(fadeTime).withDelay(fadeDelay).withEase("linear"));
    }
}

void FadeEffectHandler::OnUpdateProcess(float alpha) {
    // An object without an Image is passed over, and the red, green and blue of the colour stay as
    // they are.
    if (auto* image = gameObject().getComponent<engine::Image>()) {
        image->color.a = alpha;
    }
}

void FadeEffectHandler::registerType() {
    engine::Registry::instance()
        .define<FadeEffectHandler>("FadeEffectHandler")
        .field("_fademode", &FadeEffectHandler::_fademode)
        .field("fadeAmount", &FadeEffectHandler::fadeAmount)
        .field("fadeTime", &FadeEffectHandler::fadeTime)
        .field("fadeDelay", &FadeEffectHandler::fadeDelay)
        .op("OnUpdateProcess", &FadeEffectHandler::OnUpdateProcess);
}

}  // namespace game
