#include "game/menu/Checkslidervalue.h"

#include "engine/core/Reflection.h"

namespace game {

int32_t Checkslidervalue::Sensitivityvalue = 0;

void Checkslidervalue::registerType() {
    engine::Registry::instance()
        .define<Checkslidervalue>("Checkslidervalue")
        .staticField("Sensitivityvalue", &Sensitivityvalue);
}

}  // namespace game
