#pragma once
// What the two tutorials do alike to the HUD: one instruction text on screen at a time, and controls that take
// touches or not.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::tutorial {

/// Hides every text, then shows text `index` when there is one by that number (a negative number shows none).
void showOnlyText(const std::vector<engine::Ref<engine::Text>>& texts, int32_t index);

/// Lets a control's image take touches or not; a missing image is skipped.
void setTouchable(engine::Image* image, bool touchable);

}  // namespace game::tutorial
