/*
 * Gathers the registration of the four state types into one call, so the caller needs none of
 * their headers.
 */
#include "game/state/StateTypes.h"

#include "game/state/DefaultPrefSet.h"
#include "game/state/GameVar.h"
#include "game/state/StoreManager.h"
#include "game/state/UpdateMyCoins.h"

namespace game {

void registerStateTypes() {
    StoreManager::registerType();
    DefaultPrefSet::registerType();
    UpdateMyCoins::registerType();
    GameVar::registerType();
}

}  // namespace game
