/*
 * Puts the monetisation components into the engine's type registry through one call, running the
 * registerType of seven classes in turn and then registerEngagementTypes for a further group, so
 * start-up code needs a single entry point.
 */
#include "game/monetisation/MonetisationTypes.h"

#include "game/monetisation/AdController.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/CallbacksController.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/DontDestroyOnLoad.h"
#include "game/monetisation/EngagementTypes.h"
#include "game/monetisation/ToastHandler.h"
#include "game/monetisation/XMLReader.h"

namespace game {

void registerMonetisationTypes() {
    AdManager::registerType();
    AdController::registerType();
    CallbacksController::registerType();
    LogSystem::registerType();
    ToastHandler::registerType();
    DontDestroyOnLoad::registerType();
    XMLReader::registerType();
    registerEngagementTypes();
}

}  // namespace game
