/*
 * Activates the object held in MainTheme during awake; an unset reference is skipped, and nothing
 * here switches the object off again.
 */
#include "game/ui_effects/Enableobjectnow.h"

#include "engine/core/Reflection.h"

namespace game {

void Enableobjectnow::awake() {
    if (MainTheme) {
        MainTheme->setActive(true);
    }
}

void Enableobjectnow::registerType() {
    engine::Registry::instance()
        .define<Enableobjectnow>("Enableobjectnow")
        .field("MainTheme", &Enableobjectnow::MainTheme);
}

}  // namespace game
