/*
 * Starts a ping-pong move each time the component is enabled, between a remembered rest position
 * and a point defaultValue above it. An object with a RectTransform is driven through its anchored
 * position, any other through its local position. Each enable cancels the old loop, puts the
 * object at rest and then starts a new loop.
 */
#include "game/ui_effects/ArrowAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ArrowAnim::onEnable() {
    engine::GameObject& object = gameObject();
    auto* rect = object.getComponent<engine::RectTransform>();
    if (!captured_) {
        rest_ = rect != nullptr ? engine::Vec3(rect->anchoredPosition, 0.0f) : object.transform().localPosition();
        captured_ = true;
    }
    engine::Tweens* tweens = engine::Tweens::current();
    // The old loop has to end before the position is reset, or it would go on writing the same
    // position as the new one.
    if (tweens != nullptr) {
        tweens->cancel(object);
    }
    const auto params = engine::TweenParams()
                            .withTime(moveTime)
                            .withDelay(moveDelay)
                            .withEase("linear")
                            .withLoop(engine::LoopType::PingPong)
                            .local();
    // With rest_ at (20, 40, 0) and defaultValue 1500 the far end is (20, 1540, 0); a negative
    // defaultValue makes it bob downward.
    const engine::Vec3 top = rest_ + engine::Vec3(0.0f, defaultValue, 0.0f);
    if (rect == nullptr) {
        object.transform().setLocalPosition(rest_);
        if (tweens != nullptr) {
            tweens->moveTo(object, top, params);
        }
        return;
    }
    // An element is laid out by its anchored position.
    rect->anchoredPosition = engine::Vec2(rest_);
    if (tweens != nullptr) {
        // The callback runs later, so it holds a Ref and tests it on each step instead of keeping
        // the raw pointer.
        engine::Ref<engine::RectTransform> target(rect);
        tweens->valueTo(&object, rest_, top,
                        [target](const engine::Vec3& v) {
                            if (target) {
                                target->anchoredPosition = engine::Vec2(v);
                            }
                        },
                        params);
    }
}

void ArrowAnim::registerType() {
    engine::Registry::instance()
        .define<ArrowAnim>("ArrowAnim")
        .field("moveTime", &ArrowAnim::moveTime)
        .field("moveDelay", &ArrowAnim::moveDelay)
        .field("defaultValue", &ArrowAnim::defaultValue);
}

}  // namespace game
