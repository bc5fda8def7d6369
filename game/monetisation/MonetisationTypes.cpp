#include "game/monetisation/MonetisationTypes.h"

#include "game/monetisation/AdManager.h"
#include "game/monetisation/DontDestroyOnLoad.h"
#include "game/monetisation/ToastHandler.h"

namespace game {

void registerMonetisationTypes() {
    AdManager::registerType();
    ToastHandler::registerType();
    DontDestroyOnLoad::registerType();
}

}  // namespace game
