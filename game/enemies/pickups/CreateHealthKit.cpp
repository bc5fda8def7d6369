/*
 * Clones the level's health kit template once, at this object's position and rotation; `obj` is
 * null when there is no level manager or template name.
 */
#include "game/enemies/pickups/CreateHealthKit.h"

#include "engine/core/Reflection.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/pickups/LevelTemplates.h"

namespace game {

void CreateHealthKit::start() {
    obj = cloneLevelTemplate(&GameManager::HealthPrefab, transform());
}

void CreateHealthKit::registerType() {
    engine::Registry::instance().define<CreateHealthKit>("CreateHealthKit").field("obj", &CreateHealthKit::obj);
}

}  // namespace game
