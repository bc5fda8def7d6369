/*
 * Switches instruction texts through their objects' active state, and control touches through the
 * image's raycastTarget.
 */
#include "game/hud/TutorialParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game::tutorial {

void showOnlyText(const std::vector<engine::Ref<engine::Text>>& texts, int32_t index) {
    for (const auto& ref : texts) {
        if (engine::Text* text = ref.get()) {
            text->gameObject().setActive(false);
        }
    }
    // Tested after the hiding, so -1 or an index past the end leaves no text on; with 9 texts, 8
    // is the last valid index.
    if (index < 0 || static_cast<size_t>(index) >= texts.size()) {
        return;
    }
    if (engine::Text* text = texts[static_cast<size_t>(index)].get()) {
        text->gameObject().setActive(true);
    }
}

void setTouchable(engine::Image* image, bool touchable) {
    if (image != nullptr) {
        image->raycastTarget = touchable;
    }
}

}  // namespace game::tutorial
