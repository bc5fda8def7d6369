/*
 * Slides interface elements by tweening their anchored position. moveTo is moveFrom started at the
 * element's present place, and both write through place, which does nothing for an element without
 * a RectTransform.
 */
#include "game/menu/UiMoves.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game::uimoves {

engine::Vec2 placeOf(const engine::GameObject& element) {
    const auto* rect = element.getComponent<engine::RectTransform>();
    return rect != nullptr ? rect->anchoredPosition : engine::Vec2(0.0f);
}

void place(engine::GameObject& element, engine::Vec2 place) {
    if (auto* rect = element.getComponent<engine::RectTransform>()) {
        rect->anchoredPosition = place;
    }
}

engine::TweenId moveFrom(engine::GameObject& element, engine::Vec2 start, engine::Vec2 rest,
                         engine::TweenParams params) {
    engine::Tweens* tweens = engine::Tweens::current();
    // Placed at once, so an element whose tween has a delay already waits at its start.
    place(element, start);
    if (tweens == nullptr) {
        // With no tween system the element jumps straight to its end, and 0 is returned in place
        // of a tween's id.
        place(element, rest);
        return 0;
    }
    // The update holds a Ref and tests it on each step, in case the element is destroyed during
    // the slide.
    const engine::Ref<engine::GameObject> target(&element);
    return tweens->valueTo(
        &element, engine::Vec3(start, 0.0f), engine::Vec3(rest, 0.0f),
        [target](const engine::Vec3& value) {
            if (target) {
                place(*target, engine::Vec2(value));
            }
        },
        params);
}

engine::TweenId moveTo(engine::GameObject& element, engine::Vec2 target, engine::TweenParams params) {
    return moveFrom(element, placeOf(element), target, params);
}

}  // namespace game::uimoves
