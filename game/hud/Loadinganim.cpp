#include "game/hud/Loadinganim.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<Loadinganim> Loadinganim::Obj;
std::string Loadinganim::Levelname;

void Loadinganim::registerType() {
    engine::Registry::instance()
        .define<Loadinganim>("Loadinganim")
        .staticField("Obj", &Obj)
        .staticField("Levelname", &Levelname);
}

}  // namespace game
