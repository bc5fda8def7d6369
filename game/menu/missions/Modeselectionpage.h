#pragma once
// The older mode choice: day-or-night missions, the mission list, or a random match straight to the gun page.
// Showing it clears the route flags, so the way back from the gun page starts afresh.

#include "game/menu/missions/Olderpage.h"

namespace game {

class Daynightmodeselection;
class Menupage;
class Missionselectionpage;
class Upgradepage;

class Modeselectionpage : public Olderpage {
public:
    static engine::Ref<Modeselectionpage> Obj;

    engine::Ref<Menupage> Rootpage;
    engine::Ref<Missionselectionpage> Missionpage;
    engine::Ref<Daynightmodeselection> Daynightpage;
    engine::Ref<Upgradepage> Gunpage;

    void awake() override;

    void Modeselectionup();
    void ModeselectionDown();
    void ShowDayNightmodeselection();
    void ShowChallengeselection();
    void Multiplayerbuttonclick();
    void ShowMenunow();

    static void registerType();
};

}  // namespace game
