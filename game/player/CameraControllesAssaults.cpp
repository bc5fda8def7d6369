#include "game/player/CameraControllesAssaults.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<CameraControllesAssaults> CameraControllesAssaults::myScript;
bool CameraControllesAssaults::Ignorenow = false;
float CameraControllesAssaults::_targetFieldOfView = 60.0f;

void CameraControllesAssaults::registerType() {
    engine::Registry::instance()
        .define<CameraControllesAssaults>("CameraControllesAssaults")
        .staticField("myScript", &myScript)
        .staticField("Ignorenow", &Ignorenow)
        .staticField("_targetFieldOfView", &_targetFieldOfView);
}

}  // namespace game
