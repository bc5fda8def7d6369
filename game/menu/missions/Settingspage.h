#pragma once
// The settings pop-up of the older menu: one button that mutes or unmutes the game (it offers the opposite of
// the current state), sliding in over the page and out under the shared fade. The mute lasts for the run only.

#include "game/menu/missions/Olderpage.h"

namespace engine {
class GameObject;
}

namespace game {

class Settingspage : public Olderpage {
public:
    static engine::Ref<Settingspage> Obj;
    static bool IsMute;

    engine::Ref<engine::GameObject> Soundon;
    engine::Ref<engine::GameObject> Soundoff;

    void awake() override;

    void Settingsup();
    void SettingsDown();
    void ShowMenunow();
    void Soundonfunc();
    void Soundofffunc();
    void CheckSoundStatus();
    void Closepopup();

    static void registerType();
};

}  // namespace game
