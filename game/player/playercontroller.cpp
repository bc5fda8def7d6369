#include "game/player/playercontroller.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<playercontroller> playercontroller::Obj;
int32_t playercontroller::SelectedGunType = 1;
int32_t playercontroller::Gunindexvalue = 0;

void playercontroller::registerType() {
    engine::Registry::instance()
        .define<playercontroller>("playercontroller")
        .field("canrun", &playercontroller::canrun)
        .field("Finalbulletnow", &playercontroller::Finalbulletnow)
        .field("Assignweapondamagevalue", &playercontroller::Assignweapondamagevalue)
        .staticField("Obj", &Obj)
        .staticField("SelectedGunType", &SelectedGunType)
        .staticField("Gunindexvalue", &Gunindexvalue);
}

}  // namespace game
