/*
 * Gathers the reflection set-up of the gunship's components into one call, handing on to each
 * class's own registerType.
 */
#include "game/enemies/helicopter/HelicopterTypes.h"

#include "game/enemies/helicopter/Choppergun.h"
#include "game/enemies/helicopter/Chopperrotor.h"
#include "game/enemies/helicopter/SetChoppersetup.h"

namespace game {

void registerHelicopterTypes() {
    Choppergun::registerType();
    Chopperrotor::registerType();
    SetChoppersetup::registerType();
}

}  // namespace game
