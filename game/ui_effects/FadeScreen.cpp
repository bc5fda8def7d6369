/*
 * Deactivates the object held in Arrow during awake; with no reference set it does nothing.
 */
#include "game/ui_effects/FadeScreen.h"

#include "engine/core/Reflection.h"

namespace game {

void FadeScreen::awake() {
    if (Arrow) {
        Arrow->setActive(false);
    }
}

void FadeScreen::registerType() {
    engine::Registry::instance().define<FadeScreen>("FadeScreen").field("Arrow", &FadeScreen::Arrow);
}

}  // namespace game
