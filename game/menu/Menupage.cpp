/*
 * Gives the shared flags their starting values and publishes them by name. Being static, they
 * belong to the class and not to one menu object, so they keep their last value across scene loads
 * until something writes them. A run starts solo, with the other flags false and Obj empty.
 */
#include "game/menu/Menupage.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<Menupage> Menupage::Obj;
bool Menupage::IsSolomode = true;
bool Menupage::Isstarted = false;
bool Menupage::Checkistwoway = false;
bool Menupage::Missionmode = false;
bool Menupage::Nightmode = false;
bool Menupage::IsMultiplayer = false;
bool Menupage::IsFromChallengespage = false;
bool Menupage::IsFromDayNightmodepage = false;

void Menupage::registerType() {
    engine::Registry::instance()
        .define<Menupage>("Menupage")
        .staticField("Obj", &Obj)
        .staticField("IsSolomode", &IsSolomode)
        .staticField("Isstarted", &Isstarted)
        .staticField("Checkistwoway", &Checkistwoway)
        .staticField("Missionmode", &Missionmode)
        .staticField("Nightmode", &Nightmode)
        .staticField("IsMultiplayer", &IsMultiplayer)
        .staticField("IsFromChallengespage", &IsFromChallengespage)
        .staticField("IsFromDayNightmodepage", &IsFromDayNightmodepage);
}

}  // namespace game
