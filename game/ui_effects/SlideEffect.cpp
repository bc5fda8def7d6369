/*
 * Slides an object from an offset point back to its remembered place. slideIn records that place
 * once, cancels running tweens, puts the object there and then tweens it in from the offset. An
 * interface element is moved by a callback that writes its anchored position, anything else by
 * moveFrom on its transform. Derived classes choose the curve and the moment.
 */
#include "game/ui_effects/SlideEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

const engine::EnumInfo& engine::EnumTraits<game::eMOVE_MODE>::info() {
    // The names and numbers here must stay in step with the enumerators of eMOVE_MODE.
    static const EnumInfo modes{"eMOVE_MODE", {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}}};
    return modes;
}

namespace game {

// The mode names the side the object comes from, not the way it travels: Left with 1000 gives
// (-1000, 0, 0), so it moves to the right.
engine::Vec3 SlideEffect::offset() const {
    switch (_moveMode) {
        case eMOVE_MODE::Up: return {0.0f, defaultValue, 0.0f};
        case eMOVE_MODE::Down: return {0.0f, -defaultValue, 0.0f};
        case eMOVE_MODE::Left: return {-defaultValue, 0.0f, 0.0f};
        case eMOVE_MODE::Right: return {defaultValue, 0.0f, 0.0f};
    }
    return engine::Vec3(0.0f);
}

void SlideEffect::slideIn(const char* ease, bool interfaceLocal) {
    engine::GameObject& object = gameObject();
    engine::Transform& transform = object.transform();
    auto* rect = interfaceLocal ? object.getComponent<engine::RectTransform>() : nullptr;
    if (!captured_) {
        // A nonzero position set beforehand is kept as the place to slide to.
        if (_InitialPosition == engine::Vec3(0.0f)) {
            _InitialPosition = rect != nullptr ? engine::Vec3(rect->anchoredPosition, transform.localPosition().z)
                                               : transform.localPosition();
        }
        captured_ = true;
    }
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens != nullptr) {
        tweens->cancel(object);
    }
    const auto params = engine::TweenParams().withTime(moveTime).withDelay(moveDelay).withEase(ease);
    if (rect != nullptr) {
        // An element is laid out by its anchored position; its transform's position is not used.
        rect->anchoredPosition = engine::Vec2(_InitialPosition);
        if (tweens == nullptr) {
            return;
        }
        const engine::Vec2 rest = rect->anchoredPosition;
        const engine::Vec2 start = rest + engine::Vec2(offset());
        // Placed at the start at once, so that it does not show at rest during moveDelay. With
        // rest (0, 200), Down and 1000, the start is (0, -800).
        rect->anchoredPosition = start;
        engine::Ref<engine::RectTransform> target(rect);
        tweens->valueTo(&object, engine::Vec3(start, 0.0f), engine::Vec3(rest, 0.0f),
                        [target](const engine::Vec3& v) {
                            if (target) {
                                target->anchoredPosition = engine::Vec2(v);
                            }
                        },
                        params);
        return;
    }
    // The remembered place is a local position; once it is set, position() gives that place in the
    // world, where the offset is added.
    transform.setLocalPosition(_InitialPosition);
    if (tweens != nullptr) {
        tweens->moveFrom(object, transform.position() + offset(), params);
    }
}

}  // namespace game
