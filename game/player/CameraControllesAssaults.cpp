#include "game/player/CameraControllesAssaults.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<CameraControllesAssaults> CameraControllesAssaults::myScript;
bool CameraControllesAssaults::Ignorenow = false;

void CameraControllesAssaults::registerType() {
    engine::Registry::instance()
        .define<CameraControllesAssaults>("CameraControllesAssaults")
        .staticField("myScript", &myScript)
        .staticField("Ignorenow", &Ignorenow);
}

}  // namespace game
