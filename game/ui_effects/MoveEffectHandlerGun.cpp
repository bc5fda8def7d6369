/*
 * Offers the shared slide as a registered op instead of running it on enable; passing false makes
 * slideIn ignore a RectTransform and move the transform.
 */
#include "game/ui_effects/MoveEffectHandlerGun.h"

namespace game {

void MoveEffectHandlerGun::ShowGunAssembleAnim() { slideIn("easeInOutBack", false); }

void MoveEffectHandlerGun::registerType() {
    auto type = engine::Registry::instance().define<MoveEffectHandlerGun>("MoveEffectHandlerGun");
    registerSlideFields(type);
    type.op("ShowGunAssembleAnim", &MoveEffectHandlerGun::ShowGunAssembleAnim);
}

}  // namespace game
