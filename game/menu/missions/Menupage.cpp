/*
 * Runs the root of the older menu and decides, each time the root is created, whether it stays
 * hidden behind the current menu or goes straight to the mission list. The route flags are static,
 * so they carry the player's path from one creation of the root to the next: awake reads them,
 * start acts on the result, and LeaveOlderRoute clears them. Opening and closing also hand the
 * sound over between UIManager's menu music and the two sources here. Both of these run together,
 * and muting picks the one that is heard.
 */
#include "game/menu/missions/Menupage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/menu/UIManager.h"
#include "game/menu/missions/Missionselectionpage.h"
#include "game/menu/missions/Modeselectionpage.h"
#include "game/menu/missions/Settingspage.h"
#include "game/menu/missions/Upgradepage.h"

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
bool Menupage::reopening_ = false;

// Reads the flags before start can set Isstarted. On the first creation Isstarted is false, so
// reopening_ is false; on a later one with IsFromChallengespage still set, it is true. Unlike the
// mission list and the day-or-night page, the root does not switch itself off here but waits for
// start.
void Menupage::awake() {
    Obj = this;
    Upgradepage::Initializedata();
    reopening_ = Isstarted && IsFromChallengespage;
}

void Menupage::start() {
    setBackground(Normlabg);
    if (Loadingset) {
        Loadingset->setActive(false);
    }
    // The early return leaves the root and its canvas switched on. It can skip setting Isstarted,
    // because reopening_ is true only when that flag was already set.
    if (ReturnsToMissions()) {
        // Back from a mission: the older route takes the screen and the mission list opens again.
        if (UIManager::Obj) {
            UIManager::Obj->HideAll();
            UIManager::Obj->StopMenuSound();
        }
        playMusic(true);
        Selectionmusic(true);
        ShowChallengespage();
        return;
    }
    Isstarted = true;
    // The current menu is in front: the older canvas waits for MISSIONS on the title page.
    gameObject().setActive(false);
    if (Olderset) {
        Olderset->setActive(false);
    }
}

// Answers from the value stored in awake, so clearing the route flags afterwards does not change
// it; without a root the answer is false.
bool Menupage::ReturnsToMissions() { return Obj && reopening_; }

// Clearing IsFromChallengespage is what keeps the next awake from reopening the mission list.
// Nightmode, Checkistwoway and IsSolomode are not touched and keep their last values.
void Menupage::LeaveOlderRoute() {
    IsFromChallengespage = false;
    IsFromDayNightmodepage = false;
    IsMultiplayer = false;
    Missionmode = false;
}

// Restores the root's own background, animation and music, since the mission list changes all
// three when it opens.
void Menupage::Menupageup() {
    showPage();
    if (Bgimage) {
        Bgimage->gameObject().setActive(true);
    }
    setBackground(Normlabg);
    BganimStatus(true, Colorvalue);
    Selectionmusic(false);
}

void Menupage::MenupageDown() { hidePage(); }

void Menupage::ShowChallengespage() {
    goTo(Missionpage.get(), "Missionselectionup");
    Playbuttonsound();
}

// The string given to goTo names the target page's opening method, so renaming that method means
// changing the text here too.
void Menupage::ShowUpgradenow() { goTo(Gunpage.get(), "Upgradeup"); }

void Menupage::ShowModesnow() {
    goTo(Modepage.get(), "Modeselectionup");
    Playbuttonsound();
}

void Menupage::ShowSettingsnow() {
    if (Settingspage::Obj) {
        Settingspage::Obj->Settingsup();
    } else {
        engine::Log::warning("Menupage: no settings pop-up in this scene");
    }
    Playbuttonsound();
}

// The colour is stored even when the image is being disabled, so it is already in place if the
// image is enabled later.
void Menupage::BganimStatus(bool status, engine::Color color) {
    if (!Bganim) {
        return;
    }
    Bganim->setEnabled(status);
    Bganim->color = color;
}

// Undoes what start switched off: the canvas goes on here, and Menupageup then shows the root
// page. The current menu is silenced before playMusic, so the two menus' music does not overlap.
void Menupage::OpenFromTitle() {
    if (UIManager::Obj) {
        UIManager::Obj->PlayButtonSound();
        UIManager::Obj->HideAll();
        UIManager::Obj->StopMenuSound();
    }
    if (Olderset) {
        Olderset->setActive(true);
    }
    playMusic(true);
    Menupageup();
}

// Reverses OpenFromTitle: the older music stops before UIManager starts its own again.
void Menupage::BackToTitle() {
    Playbuttonsound();
    // Drops the calls still scheduled on this component, so none of them fires after the player
    // has left.
    cancelInvoke();
    gameObject().setActive(false);
    playMusic(false);
    if (Olderset) {
        Olderset->setActive(false);
    }
    LeaveOlderRoute();  // whatever the player plays next starts from the current menu
    if (UIManager::Obj) {
        UIManager::Obj->ShowTitlePage();
        UIManager::Obj->PlayMenuSound();
    }
}

// Static, so other pages can call it without holding the root; it does nothing when there is no
// root or no fade object.
void Menupage::Showfadeobj() {
    if (!Obj || !Obj->Fadeobj) {
        return;
    }
    // Shown again from the start, so its fade and its timer run again.
    Obj->Fadeobj->setActive(false);
    Obj->Fadeobj->setActive(true);
}

void Menupage::Playbuttonsound() {
    if (Obj && Obj->Butttonsound) {
        Obj->Butttonsound->play();
    }
}

// Swaps the mute flags and leaves playback alone, so playMusic(true) must have started the sources
// for anything to be heard. With on true the menu source is muted and the selection source is
// audible. The setting stays until the next call.
void Menupage::Selectionmusic(bool on) {
    if (!Obj) {
        return;
    }
    if (Obj->AudiosourceMenu) {
        Obj->AudiosourceMenu->mute = on;
    }
    if (Obj->Selectionaudiosource) {
        Obj->Selectionaudiosource->mute = !on;
    }
}

// A source that is already playing is left alone, so opening the menu again does not restart its
// track.
void Menupage::playMusic(bool play) {
    for (const auto& source : {AudiosourceMenu, Selectionaudiosource}) {
        if (!source) {
            continue;
        }
        if (!play) {
            source->stop();
        } else if (!source->isPlaying()) {
            source->play();
        }
    }
}

void Menupage::setBackground(engine::Color color) {
    if (Bgimage) {
        Bgimage->color = color;
    }
}

void Menupage::registerType() {
    engine::Registry::instance()
        .define<Menupage>("Menupage")
        .base<Olderpage>()
        .field("Bganim", &Menupage::Bganim)
        .field("Fadeobj", &Menupage::Fadeobj)
        .field("AudiosourceMenu", &Menupage::AudiosourceMenu)
        .field("Selectionaudiosource", &Menupage::Selectionaudiosource)
        .field("Butttonsound", &Menupage::Butttonsound)
        .field("Bgimage", &Menupage::Bgimage)
        .field("Normlabg", &Menupage::Normlabg)
        .field("Levelsbg", &Menupage::Levelsbg)
        .field("Upgradebg", &Menupage::Upgradebg)
        .field("Loadingset", &Menupage::Loadingset)
        .field("Colorvalue", &Menupage::Colorvalue)
        .field("Missionpage", &Menupage::Missionpage)
        .field("Gunpage", &Menupage::Gunpage)
        .field("Modepage", &Menupage::Modepage)
        .field("Olderset", &Menupage::Olderset)
        .op("Menupageup", &Menupage::Menupageup)
        .op("MenupageDown", &Menupage::MenupageDown)
        .op("ShowChallengespage", &Menupage::ShowChallengespage)
        .op("ShowUpgradenow", &Menupage::ShowUpgradenow)
        .op("ShowSettingsnow", &Menupage::ShowSettingsnow)
        .op("ShowModesnow", &Menupage::ShowModesnow)
        .op("BganimStatus", &Menupage::BganimStatus)
        .op("Showachievements", &Menupage::Showachievements)
        .op("Showleaderboard", &Menupage::Showleaderboard)
        .op("OpenFromTitle", &Menupage::OpenFromTitle)
        .op("BackToTitle", &Menupage::BackToTitle)
        .staticOp("Showfadeobj", &Menupage::Showfadeobj)
        .staticOp("Playbuttonsound", &Menupage::Playbuttonsound)
        .staticOp("LeaveOlderRoute", &Menupage::LeaveOlderRoute)
        .staticField("Obj", &Obj)
        .staticField("IsSolomode", &IsSolomode)
        .staticField("Isstarted", &Isstarted)
        .staticField("Checkistwoway", &Checkistwoway)
        .staticField("Missionmode", &Missionmode)
        .staticField("Nightmode", &Nightmode)
        .staticField("IsMultiplayer", &IsMultiplayer)
        .staticField("IsFromChallengespage", &IsFromChallengespage)
        .staticField("IsFromDayNightmodepage", &IsFromDayNightmodepage)
        .staticField("reopening_", &reopening_);
}

}  // namespace game
