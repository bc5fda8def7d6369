#pragma once
// The motion the engagement pop-ups share. Every tween runs in unscaled time, so a pop-up opened over a paused
// game still slides and pops.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game::popupmotion {

/// Puts the panel at its local origin and slides it in from `offset` over 0.4 s, ease "spring".
void slideIn(const engine::Ref<engine::GameObject>& panel, engine::Vec2 offset);
/// Stops the button's tweens, sets its scale to 1 and scales it up from 0 over 0.5 s after `delay`, "spring".
void popIn(const engine::Ref<engine::GameObject>& button, float delay);
/// Lets the button take clicks, or not (an object without a Button is left alone).
void setClickable(const engine::Ref<engine::GameObject>& button, bool clickable);
void setActive(const engine::Ref<engine::GameObject>& object, bool active);

}  // namespace game::popupmotion
