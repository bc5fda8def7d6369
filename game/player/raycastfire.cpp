#include "game/player/raycastfire.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<raycastfire> raycastfire::_instance;
bool raycastfire::IsShooting = false;

void raycastfire::registerType() {
    engine::Registry::instance()
        .define<raycastfire>("raycastfire")
        .staticField("_instance", &_instance)
        .staticField("IsShooting", &IsShooting);
}

}  // namespace game
