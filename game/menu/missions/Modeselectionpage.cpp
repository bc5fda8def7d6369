/*
 * Lets the player pick one of three routes to a mission, or go back to the menu page. A button
 * plays its sound and hands goTo the next page together with the registered name of the method
 * that opens it. The route is remembered in Menupage's static flags: Modeselectionup clears them,
 * and the random match sets its own before the gun page opens.
 */
#include "game/menu/missions/Modeselectionpage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/menu/missions/Daynightmodeselection.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/missions/Missionselectionpage.h"
#include "game/menu/missions/Upgradepage.h"

namespace game {

engine::Ref<Modeselectionpage> Modeselectionpage::Obj;

// Publishes the page through Obj and then switches it off, so it stays hidden until showPage
// activates it.
void Modeselectionpage::awake() {
    Obj = this;
    gameObject().setActive(false);
}

void Modeselectionpage::Modeselectionup() {
    showPage();
    Menupage::IsFromChallengespage = false;
    Menupage::IsFromDayNightmodepage = false;
    Menupage::Missionmode = false;
    Menupage::IsMultiplayer = false;
}

void Modeselectionpage::ModeselectionDown() { hidePage(); }

void Modeselectionpage::ShowDayNightmodeselection() {
    Menupage::Playbuttonsound();
    goTo(Daynightpage.get(), "Daynightpopup");
}

void Modeselectionpage::ShowChallengeselection() {
    Menupage::Playbuttonsound();
    goTo(Missionpage.get(), "Missionselectionup");
}

void Modeselectionpage::Multiplayerbuttonclick() {
    Menupage::Checkistwoway = false;
    Menupage::Nightmode = false;
    // a from 1 to 99 and b from 1 to 9, both ends included.
    const int32_t a = engine::Random::range(1, 100);
    const int32_t b = engine::Random::range(1, 10);
    // Night holds for a = 41 to 99, 59 of 99 values, and two-way for b = 5 to 9, 5 of 9 values.
    Menupage::Nightmode = a > 40;
    Menupage::Checkistwoway = b > 4;
    // The gun page's Back button reads this flag to return here, after testing the two route flags
    // that Modeselectionup cleared.
    Menupage::IsMultiplayer = true;
    Menupage::Playbuttonsound();
    goTo(Gunpage.get(), "Upgradeup");
}

void Modeselectionpage::ShowMenunow() {
    Menupage::Playbuttonsound();
    goTo(Rootpage.get(), "Menupageup");
}

void Modeselectionpage::registerType() {
    engine::Registry::instance()
        .define<Modeselectionpage>("Modeselectionpage")
        .base<Olderpage>()
        .field("Rootpage", &Modeselectionpage::Rootpage)
        .field("Missionpage", &Modeselectionpage::Missionpage)
        .field("Daynightpage", &Modeselectionpage::Daynightpage)
        .field("Gunpage", &Modeselectionpage::Gunpage)
        .op("Modeselectionup", &Modeselectionpage::Modeselectionup)
        .op("ModeselectionDown", &Modeselectionpage::ModeselectionDown)
        .op("ShowDayNightmodeselection", &Modeselectionpage::ShowDayNightmodeselection)
        .op("ShowChallengeselection", &Modeselectionpage::ShowChallengeselection)
        .op("Multiplayerbuttonclick", &Modeselectionpage::Multiplayerbuttonclick)
        .op("ShowMenunow", &Modeselectionpage::ShowMenunow)
        .staticField("Obj", &Obj);
}

}  // namespace game
