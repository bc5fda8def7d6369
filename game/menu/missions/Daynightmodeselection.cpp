/*
 * Turns a day-or-night, one-way or two-way choice into two flags on Menupage and then opens the
 * gun page. Both click handlers write Nightmode and Checkistwoway before they hand over to
 * Showupgradenow, so the choice is in place when the next page opens. The flags are static, so
 * they outlast this page.
 */
#include "game/menu/missions/Daynightmodeselection.h"

#include "engine/core/GameObject.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/missions/Modeselectionpage.h"
#include "game/menu/missions/Upgradepage.h"

namespace game {

engine::Ref<Daynightmodeselection> Daynightmodeselection::Obj;

void Daynightmodeselection::awake() {
    Obj = this;
    gameObject().setActive(false);
}

// Switches all four choices on at each opening, whatever state they were left in; an unassigned
// one is skipped.
void Daynightmodeselection::Daynightpopup() {
    showPage();
    for (const auto& choice : {Daymodeoneway, Daymodetwoway, Nightmodeoneway, Nightmodetwoway}) {
        if (choice) {
            choice->setActive(true);
        }
    }
}

void Daynightmodeselection::DaynightpopDown() { hidePage(); }

void Daynightmodeselection::Onewayclicked(int32_t status) {
    Menupage::Nightmode = status != 0;
    Menupage::Checkistwoway = false;
    Showupgradenow();
}

// Any nonzero status counts as night: Twowayclicked(1) leaves both flags true, while
// Twowayclicked(0) leaves Nightmode false and Checkistwoway true.
void Daynightmodeselection::Twowayclicked(int32_t status) {
    Menupage::Nightmode = status != 0;
    Menupage::Checkistwoway = true;
    Showupgradenow();
}

// Sets only the route flag, so a direct call keeps the night and two-way values of the last
// choice.
void Daynightmodeselection::Showupgradenow() {
    Menupage::IsFromDayNightmodepage = true;
    Menupage::Playbuttonsound();
    goTo(Gunpage.get(), "Upgradeup");
}

void Daynightmodeselection::Showmodespage() {
    Menupage::Playbuttonsound();
    goTo(Modepage.get(), "Modeselectionup");
}

void Daynightmodeselection::registerType() {
    engine::Registry::instance()
        .define<Daynightmodeselection>("Daynightmodeselection")
        .base<Olderpage>()
        .field("Daymodeoneway", &Daynightmodeselection::Daymodeoneway)
        .field("Daymodetwoway", &Daynightmodeselection::Daymodetwoway)
        .field("Nightmodeoneway", &Daynightmodeselection::Nightmodeoneway)
        .field("Nightmodetwoway", &Daynightmodeselection::Nightmodetwoway)
        .field("Modepage", &Daynightmodeselection::Modepage)
        .field("Gunpage", &Daynightmodeselection::Gunpage)
        .op("Daynightpopup", &Daynightmodeselection::Daynightpopup)
        .op("DaynightpopDown", &Daynightmodeselection::DaynightpopDown)
        .op("Onewayclicked", &Daynightmodeselection::Onewayclicked)
        .op("Twowayclicked", &Daynightmodeselection::Twowayclicked)
        .op("Showupgradenow", &Daynightmodeselection::Showupgradenow)
        .op("Showmodespage", &Daynightmodeselection::Showmodespage)
        .staticField("Obj", &Obj);
}

}  // namespace game
