#include "game/enemies/pickups/CreateHealthKit.h"

#include "engine/core/Reflection.h"
#include "game/enemies/pickups/LevelGoals.h"

namespace game {

void CreateHealthKit::start() {
    obj = levelgoals::cloneTemplateAt("HealthPrefab", transform());
}

void CreateHealthKit::registerType() {
    engine::Registry::instance().define<CreateHealthKit>("CreateHealthKit").field("obj", &CreateHealthKit::obj);
}

}  // namespace game
