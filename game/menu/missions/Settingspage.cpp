/*
 * Holds the game's mute state and shows the button that would reverse it. The two sound handlers
 * set IsMute and the listener's volume, and CheckSoundStatus redraws the buttons from the flag.
 * The flag is static, so it does not depend on one page object, and Settingsup reads it again at
 * each opening.
 */
#include "game/menu/missions/Settingspage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/menu/missions/Menupage.h"

namespace game {

engine::Ref<Settingspage> Settingspage::Obj;
bool Settingspage::IsMute = false;

void Settingspage::awake() {
    Obj = this;
    gameObject().setActive(false);
}

void Settingspage::Settingsup() {
    showPage();
    CheckSoundStatus();
}

void Settingspage::SettingsDown() {
    Closepopup();
    Menupage::Playbuttonsound();
}

// Closes the pop-up and goes no further: no goTo runs, so no other page is opened from here.
void Settingspage::ShowMenunow() { SettingsDown(); }

void Settingspage::Closepopup() { hidePage(); }

void Settingspage::Soundonfunc() {
    IsMute = false;
    CheckSoundStatus();
    engine::AudioListener::setVolume(1.0f);
}

void Settingspage::Soundofffunc() {
    IsMute = true;
    // The volume drops before CheckSoundStatus plays the button sound, so that click falls under
    // the mute too.
    engine::AudioListener::setVolume(0.0f);
    CheckSoundStatus();
}

void Settingspage::CheckSoundStatus() {
    // Both buttons go off first, so the one offered below is left alone whatever was showing
    // before.
    for (const auto& button : {Soundon, Soundoff}) {
        if (button) {
            button->setActive(false);
        }
    }
    const engine::Ref<engine::GameObject>& offered = IsMute ? Soundon : Soundoff;
    if (offered) {
        offered->setActive(true);
    }
    Menupage::Playbuttonsound();
}

void Settingspage::registerType() {
    engine::Registry::instance()
        .define<Settingspage>("Settingspage")
        .base<Olderpage>()
        .field("Soundon", &Settingspage::Soundon)
        .field("Soundoff", &Settingspage::Soundoff)
        .op("Settingsup", &Settingspage::Settingsup)
        .op("SettingsDown", &Settingspage::SettingsDown)
        .op("ShowMenunow", &Settingspage::ShowMenunow)
        .op("Soundonfunc", &Settingspage::Soundonfunc)
        .op("Soundofffunc", &Settingspage::Soundofffunc)
        .op("CheckSoundStatus", &Settingspage::CheckSoundStatus)
        .op("Closepopup", &Settingspage::Closepopup)
        .staticField("Obj", &Obj)
        .staticField("IsMute", &IsMute);
}

}  // namespace game
