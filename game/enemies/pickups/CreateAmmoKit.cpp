#include "game/enemies/pickups/CreateAmmoKit.h"

#include "engine/core/Reflection.h"
#include "game/enemies/pickups/LevelGoals.h"

namespace game {

void CreateAmmoKit::start() {
    obj = levelgoals::cloneTemplateAt("AmmoPrefab", transform());
}

void CreateAmmoKit::registerType() {
    engine::Registry::instance().define<CreateAmmoKit>("CreateAmmoKit").field("obj", &CreateAmmoKit::obj);
}

}  // namespace game
