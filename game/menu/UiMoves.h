#pragma once
// Slides for interface elements. An element's place is its anchored position (its transform's local position is
// not used on a canvas), so the menu pages move that with value tweens tied to the element: they wait while it is
// hidden and stop with its other tweens.

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {
class GameObject;
}

namespace game::uimoves {

/// The element's anchored position; zero when it has no rectangle.
engine::Vec2 placeOf(const engine::GameObject& element);
/// Puts the element at `place` at once.
void place(engine::GameObject& element, engine::Vec2 place);
/// Moves the element from where it is to `target`.
engine::TweenId moveTo(engine::GameObject& element, engine::Vec2 target, engine::TweenParams params);
/// Puts the element at `start` now and moves it back to `rest`.
engine::TweenId moveFrom(engine::GameObject& element, engine::Vec2 start, engine::Vec2 rest,
                         engine::TweenParams params);

}  // namespace game::uimoves
