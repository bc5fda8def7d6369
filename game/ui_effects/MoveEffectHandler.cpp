/*
 * Runs the shared slideIn on each enable with a fixed curve, moving the anchored position if there
 * is one.
 */
#include "game/ui_effects/MoveEffectHandler.h"

namespace game {

void MoveEffectHandler::onEnable() { slideIn("easeInOutBack", true); }

void MoveEffectHandler::registerType() {
    auto type = engine::Registry::instance().define<MoveEffectHandler>("MoveEffectHandler");
    registerSlideFields(type);
}

}  // namespace game
