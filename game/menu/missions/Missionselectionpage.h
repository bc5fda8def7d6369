#pragma once
// The older mission list: one card per mission with a lock or an unlock marker, scrolled on opening so that the
// newest open mission is in view. An open mission leads to the older gun page.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/menu/missions/Olderpage.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class Menupage;
class Upgradepage;

class Missionselectionpage : public Olderpage {
public:
    static constexpr int32_t kScrollMissions = 35;  // the scroll bar's full length, in missions
    static constexpr int32_t kFirstScrolled = 4;    // fewer open missions all show from the start

    static engine::Ref<Missionselectionpage> Obj;

    std::vector<engine::Ref<engine::GameObject>> Totallocks;
    std::vector<engine::Ref<engine::GameObject>> Totalunlocks;
    engine::Ref<engine::Slider> _scrollrectref;
    engine::Color Colorvalue{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<Menupage> Rootpage;
    engine::Ref<Upgradepage> Gunpage;

    void awake() override;

    void Missionselectionup();
    void MissionselectionDown();
    void CheckAllLevels();
    void Challengeclicked(int32_t Number);
    void ShowUpgradepage();
    void ShowMenunow();
    void Showmodenow();

    /// Where the scroll bar starts for this many open missions (unchanged below kFirstScrolled: -1).
    static float ScrollFor(int32_t openMissions);

    static void registerType();
};

}  // namespace game
