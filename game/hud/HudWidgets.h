#pragma once
// Small steps the HUD takes on its optional widgets: every one is skipped when the widget is not assigned.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace game::hudwidgets {

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

inline void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

/// Shows or hides the object a text sits on.
inline void showText(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) {
        text->gameObject().setActive(shown);
    }
}

}  // namespace game::hudwidgets
