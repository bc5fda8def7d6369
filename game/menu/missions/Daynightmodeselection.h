#pragma once
// The older day-or-night choice: one-way or two-way, by day or by night, then the gun page.

#include <cstdint>

#include "game/menu/missions/Olderpage.h"

namespace engine {
class GameObject;
}

namespace game {

class Modeselectionpage;
class Upgradepage;

class Daynightmodeselection : public Olderpage {
public:
    static engine::Ref<Daynightmodeselection> Obj;

    engine::Ref<engine::GameObject> Daymodeoneway;
    engine::Ref<engine::GameObject> Daymodetwoway;
    engine::Ref<engine::GameObject> Nightmodeoneway;
    engine::Ref<engine::GameObject> Nightmodetwoway;
    engine::Ref<Modeselectionpage> Modepage;
    engine::Ref<Upgradepage> Gunpage;

    void awake() override;

    void Daynightpopup();
    void DaynightpopDown();
    /// `status` 1 is night, 0 day.
    void Onewayclicked(int32_t status);
    void Twowayclicked(int32_t status);
    void Showupgradenow();
    void Showmodespage();

    static void registerType();
};

}  // namespace game
