/*
 * Runs the shared slideIn on each enable with the curve named in tweenType, registered beside the
 * shared fields.
 */
#include "game/ui_effects/MoveTweenAnim.h"

namespace game {

void MoveTweenAnim::onEnable() { slideIn(tweenType.c_str(), true); }

void MoveTweenAnim::registerType() {
    auto type = engine::Registry::instance().define<MoveTweenAnim>("MoveTweenAnim");
    registerSlideFields(type);
    type.field("tweenType", &MoveTweenAnim::tweenType);
}

}  // namespace game
