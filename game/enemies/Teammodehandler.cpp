#include "game/enemies/Teammodehandler.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<Teammodehandler> Teammodehandler::Obj;
std::string Teammodehandler::Storeteammodelevel = "Storeteammodelevel";
int32_t Teammodehandler::Teammodelevelnumber = 0;
int32_t Teammodehandler::AIteamhealthvalue = 0;
int32_t Teammodehandler::Playerteamhealthvalue = 0;
int32_t Teammodehandler::AIteammemberskilled = 0;
int32_t Teammodehandler::Playerteammemberskilled = 0;
int32_t Teammodehandler::Teamtargetvalue = 0;
bool Teammodehandler::Stopchecking = false;

void Teammodehandler::registerType() {
    engine::Registry::instance()
        .define<Teammodehandler>("Teammodehandler")
        .staticField("Obj", &Obj)
        .staticField("Storeteammodelevel", &Storeteammodelevel)
        .staticField("Teammodelevelnumber", &Teammodelevelnumber)
        .staticField("AIteamhealthvalue", &AIteamhealthvalue)
        .staticField("Playerteamhealthvalue", &Playerteamhealthvalue)
        .staticField("AIteammemberskilled", &AIteammemberskilled)
        .staticField("Playerteammemberskilled", &Playerteammemberskilled)
        .staticField("Teamtargetvalue", &Teamtargetvalue)
        .staticField("Stopchecking", &Stopchecking);
}

}  // namespace game
