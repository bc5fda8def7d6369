/*
 * Registers both civilian components with the engine's reflection registry in a single call.
 */
#include "game/enemies/civilians/CiviliansTypes.h"

#include "game/enemies/civilians/CheckCivilian.h"
#include "game/enemies/civilians/CivilianController.h"

namespace game {

void registerCiviliansTypes() {
    CivilianController::registerType();
    CheckCivilian::registerType();
}

}  // namespace game
