/*
 * Shows which missions are open and takes the chosen one on to the gun page. One saved number, the
 * count of open missions, drives the lock markers, the scroll position and the test on a click. It
 * is read afresh each time, so a mission unlocked since the last visit appears on the next
 * opening. A valid click records the level in UIcontrol and the route in Menupage before leaving.
 */
#include "game/menu/missions/Missionselectionpage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/missions/Upgradepage.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<Missionselectionpage> Missionselectionpage::Obj;

namespace {

// With nothing saved the count is 1, so the first mission is open to a new player.
int32_t openMissions() { return saved::getInt(Upgradepage::Totalmissionsunlocked, 1); }

void show(const engine::Ref<engine::GameObject>& marker, bool shown) {
    if (marker) {
        marker->setActive(shown);
    }
}

}  // namespace

void Missionselectionpage::awake() {
    Obj = this;
    gameObject().setActive(false);
}

// Returns -1 as a sign to leave the slider where it is. The casts keep the fraction: integer
// division would give 0 for any count below kScrollMissions.
float Missionselectionpage::ScrollFor(int32_t open) {
    if (open < kFirstScrolled) {
        return -1.0f;
    }
    return static_cast<float>(open) / static_cast<float>(kScrollMissions);
}

void Missionselectionpage::Missionselectionup() {
    if (Menupage* root = Menupage::Obj.get()) {
        if (root->Bgimage) {
            root->Bgimage->gameObject().setActive(true);
            root->Bgimage->color = root->Levelsbg;
        }
        root->BganimStatus(false, Colorvalue);
    }
    showPage();
    CheckAllLevels();
    Menupage::Selectionmusic(true);
    const float scroll = ScrollFor(openMissions());
    if (scroll >= 0.0f && _scrollrectref) {
        _scrollrectref->setValue(scroll);
    }
}

void Missionselectionpage::MissionselectionDown() { hidePage(); }

void Missionselectionpage::CheckAllLevels() {
    const int32_t open = openMissions();
    // The two lists may differ in length, so the loop runs to the longer one and checks each index
    // separately.
    const size_t count = std::max(Totallocks.size(), Totalunlocks.size());
    for (size_t i = 0; i < count; ++i) {
        // Indexes start at 0: with 3 missions open, 0 to 2 show the unlocked marker and 3 onwards
        // the locked one. The signed comparison keeps everything locked if the count is negative.
        const bool unlocked = static_cast<int32_t>(i) < open;
        if (i < Totallocks.size()) {
            show(Totallocks[i], !unlocked);
        }
        if (i < Totalunlocks.size()) {
            show(Totalunlocks[i], unlocked);
        }
    }
}

void Missionselectionpage::Challengeclicked(int32_t Number) {
    Menupage::Playbuttonsound();
    // Number is zero-based while Levelselected counts from 1. With 3 missions open, Number 2
    // passes and selects level 3, and Number 3 is refused.
    if (Number < 0 || Number >= openMissions()) {
        engine::Log::info("mission {} is locked", Number + 1);
        return;
    }
    UIcontrol::Levelselected = Number + 1;
    // Menupage::awake reads this flag to reopen the mission list when the menu is created again.
    Menupage::IsFromChallengespage = true;
    ShowUpgradepage();
}

void Missionselectionpage::ShowUpgradepage() { goTo(Gunpage.get(), "Upgradeup"); }

void Missionselectionpage::ShowMenunow() {
    Menupage::Playbuttonsound();
    goTo(Rootpage.get(), "Menupageup");
}

// Leads to the root page, exactly as ShowMenunow does, and not to the mode choice.
void Missionselectionpage::Showmodenow() { ShowMenunow(); }

void Missionselectionpage::registerType() {
    engine::Registry::instance()
        .define<Missionselectionpage>("Missionselectionpage")
        .base<Olderpage>()
        .field("Totallocks", &Missionselectionpage::Totallocks)
        .field("Totalunlocks", &Missionselectionpage::Totalunlocks)
        .field("_scrollrectref", &Missionselectionpage::_scrollrectref)
        .field("Colorvalue", &Missionselectionpage::Colorvalue)
        .field("Rootpage", &Missionselectionpage::Rootpage)
        .field("Gunpage", &Missionselectionpage::Gunpage)
        .op("Missionselectionup", &Missionselectionpage::Missionselectionup)
        .op("MissionselectionDown", &Missionselectionpage::MissionselectionDown)
        .op("CheckAllLevels", &Missionselectionpage::CheckAllLevels)
        .op("Challengeclicked", &Missionselectionpage::Challengeclicked)
        .op("ShowUpgradepage", &Missionselectionpage::ShowUpgradepage)
        .op("ShowMenunow", &Missionselectionpage::ShowMenunow)
        .op("Showmodenow", &Missionselectionpage::Showmodenow)
        .staticField("Obj", &Obj);
}

}  // namespace game
