/*
 * Clones the level's ammunition template once, at this object's position and rotation; `obj` is
 * null when there is no level manager or template name.
 */
#include "game/enemies/pickups/CreateAmmoKit.h"

#include "engine/core/Reflection.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/pickups/LevelTemplates.h"

namespace game {

void CreateAmmoKit::start() {
    obj = cloneLevelTemplate(&GameManager::AmmoPrefab, transform());
}

void CreateAmmoKit::registerType() {
    engine::Registry::instance().define<CreateAmmoKit>("CreateAmmoKit").field("obj", &CreateAmmoKit::obj);
}

}  // namespace game
