/*
 * Registers the pick-up components with the engine in one call, each through its own
 * `registerType`, which gives the registry its name and fields. A component added to this group
 * needs its include and its line here too.
 */
#include "game/enemies/pickups/PickupsTypes.h"

#include "game/enemies/pickups/AmmoHandler.h"
#include "game/enemies/pickups/Checkblasttrigger.h"
#include "game/enemies/pickups/Checkexplosion.h"
#include "game/enemies/pickups/CollectObject.h"
#include "game/enemies/pickups/CreateAmmoKit.h"
#include "game/enemies/pickups/CreateHealthKit.h"
#include "game/enemies/pickups/FTIE01_DeadTime.h"
#include "game/enemies/pickups/Lodhandler.h"

namespace game {

void registerPickupsTypes() {
    CollectObject::registerType();
    CreateHealthKit::registerType();
    CreateAmmoKit::registerType();
    AmmoHandler::registerType();
    Checkexplosion::registerType();
    Checkblasttrigger::registerType();
    Lodhandler::registerType();
    LodGroup::registerType();
    FTIE01_DeadTime::registerType();
}

}  // namespace game
