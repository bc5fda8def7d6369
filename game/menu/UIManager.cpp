/*
 * Switches the menu between its pages and plays the sounds that go with the switch. Most Show
 * methods first call HideAll, then open their own page, while the store is laid over whatever is
 * already there. PrevPage is the only navigation memory: the title page, level selection and the
 * gun shop write it, and SettingsPageBack reads it to choose where to return. On start the mission
 * flags decide between leaving the screen to the older route and opening level selection. Static
 * flags on UIcontrol and Menupage carry the chosen mode outside this class.
 */
#include "game/menu/UIManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "game/hud/InGameUIManager.h"
#include "game/hud/LoadingPage.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/GameModePage.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/MenuPage.h"
#include "game/menu/MenuPageHooks.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/SettingPage.h"
#include "game/menu/missions/Upgradepage.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/RatePage.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

namespace {

const std::string kResumeUnlimited = "ResumeAlways";

// Without a preference store, or without a saved value, the game plays at full volume; a stored
// 1.5 is brought down to 1.
float savedVolume() {
    const engine::Prefs* prefs = engine::Prefs::current();
    const float volume = prefs != nullptr ? prefs->getFloat("soundVolume", 1.0f) : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

// "QualitySettings" 0 low, 1 medium, 2 high, as real renderer settings for the rest of the run; a player who never
// opened the settings sees high.
void applySavedQuality(engine::World& world) { SettingPage::ApplyQualityLevel(world, SettingPage::SavedQualityLevel()); }

// A missing source or an empty clip name means silence, so callers needn't check either.
void play(const engine::Ref<engine::AudioSource>& source, const std::string& clip) {
    if (!source || clip.empty()) {
        return;
    }
    source->playOneShot(clip);
}

}  // namespace

engine::Ref<UIManager> UIManager::Obj;

// The flags are static and outlive a scene, so all of them are written together. Setting only
// isCareerMode would leave a challenge or free-world flag from the last run still on.
void UIManager::setCareerSolo() {
    UIcontrol::isCareerMode = true;
    UIcontrol::isChallengeMode = false;
    UIcontrol::isFreeWorldMode = false;
    Menupage::IsSolomode = true;
}

void UIManager::awake() {
    // Published in awake so that code reaching the manager through Obj can find it before start
    // opens the first page.
    Obj = this;
    engine::AudioListener::setVolume(savedVolume());
    saved::setIntIfMissing(Upgradepage::Sensitivityvalue, 0);
    // Both defaults are written only when their key is missing, so values saved in earlier runs
    // survive.
    saved::setStringIfMissing(kResumeUnlimited, "false");
}

void UIManager::start() {
    saved::getInt(StoreManager::LEVELS_UNLOCK, 1);
    saved::getInt(StoreManager::LEVELS_CHALLENGING);
    engine::Log::info("isFromIngame...{}", InGameUIManager::isFromIngame);
    // Tested before isFromIngame so that the older route wins when both hold. That branch clears
    // the flag too; otherwise the next visit to the menu would be taken for a return from a career
    // level.
    if (Menupage::ReturnsToMissions()) {
        // Back from a mission of the older route: its root reopens the mission list, with its own music.
        InGameUIManager::isFromIngame = false;
        HideAll();
    } else if (InGameUIManager::isFromIngame) {
        setCareerSolo();
        ShowLevelSelectionPage();
        // Cleared after the page has opened, so the flag still reads true while level selection is
        // being opened.
        InGameUIManager::isFromIngame = false;
    } else {
        ShowGameMode();
    }
    // Placed after the branches, so the renderer gets the saved level whichever page was chosen.
    applySavedQuality(world());
}

// Despite its name this opens level selection, not the mode page; ShowModePage does that. The mode
// flags are set before the page opens, so it opens with career solo already in force.
void UIManager::ShowGameMode() {
    HideAll();
    setCareerSolo();
    ShowLevelSelectionPage();
}

void UIManager::ShowMenuPage() { ShowGameMode(); }

void UIManager::ShowLevelSelectionPage() {
    PrevPage = "LevelSelection";
    PlayButtonSound();
    HideAll();
    // The gun shop stops the music, so coming back here has to start it again. When it is already
    // playing the call changes nothing.
    PlayMenuSound();
    if (levelselectionpage) {
        levelselectionpage->Open();
    }
}

// Written to PrevPage before the shop opens, so settings opened from the shop come back to it. The
// menu music is silenced while the shop is up.
void UIManager::ShowUpgradePage() {
    PrevPage = "Upgrade";
    engine::Log::info("-------- ShowUpgradePage");
    HideAll();
    StopMenuSound();
    menupages::open(upgradepage);
}

// PrevPage is left as it is on purpose: it must still name the page under the settings when
// SettingsPageBack runs.
void UIManager::ShowSettingPage() {
    PlayButtonSound();
    HideAll();
    menupages::open(settingpage);
}

// "Menu" goes through ShowGameMode and so ends on level selection, which also rewrites PrevPage to
// "LevelSelection". While PrevPage is empty no branch matches and the settings stay open.
void UIManager::SettingsPageBack() {
    if (PrevPage == "Menu") {
        ShowGameMode();
    } else if (PrevPage == "LevelSelection") {
        ShowLevelSelectionPage();
    } else if (PrevPage == "Upgrade") {
        ShowUpgradePage();
    }
}

// There is no HideAll here, so the page below stays active; StorePage::Close relies on that to
// decide whether the rifle display returns. PrevPage doesn't change either.
void UIManager::ShowStorePage() {
    PlayButtonSound();
    menupages::open(storepage);
}

void UIManager::ShowLoadingPage() {
    HideAll();
    if (loadingpage) {
        loadingpage->Open();
    }
}

// The shop is closed before the store. In the reverse order StorePage::Close would find the shop
// still active and show the rifle display again for a moment.
void UIManager::HideAll() {
    // The mode page is not one of the six, but it must never stay over the page that replaces it.
    if (gamemodepage) {
        gamemodepage->Close();
    }
    if (menupage) {
        menupage->Close();
    }
    if (levelselectionpage) {
        levelselectionpage->Close();
    }
    menupages::close(settingpage);
    menupages::close(upgradepage);
    menupages::close(storepage);
    if (loadingpage) {
        loadingpage->Close();
    }
}

void UIManager::ShowTitlePage() {
    PlayButtonSound();
    HideAll();
    PrevPage = "Menu";
    if (menupage) {
        menupage->Open();
    }
}

// PrevPage is not touched, so settings opened from here would go back to the page recorded before
// it.
void UIManager::ShowModePage() {
    PlayButtonSound();
    HideAll();
    if (gamemodepage) {
        gamemodepage->Open();
    }
}

void UIManager::ShowMissionsPage() {
    if (Menupage::Obj) {
        Menupage::Obj->OpenFromTitle();
    }
}

void UIManager::PlayButtonSound() { play(ButtonSource, ButtonSound); }

void UIManager::PlayMenuSound() {
    // The isPlaying test lets the track run on across page changes instead of starting over with
    // each one.
    if (MenuSource && !MenuSource->isPlaying()) {
        MenuSource->play();
    }
}

void UIManager::StopMenuSound() {
    if (MenuSource) {
        MenuSource->stop();
    }
}

void UIManager::PlayGunAttachSound() {
    // front() on an empty vector is undefined, so a scene without part sounds has to be caught
    // here.
    if (!Gunparts.empty()) {
        play(ButtonSource, Gunparts.front());
    }
}

void UIManager::MoreGamesBtnClick() {
    // The cross-promotion pages are not in the game yet: the button says so in the log and does nothing.
    PlayButtonSound();
    engine::Log::info("MoreGamesBtnClick: no more-games page");
}

void UIManager::RateBtnClick() {
    PlayButtonSound();
    // The rating page is optional in a scene; without it the button only clicks and logs.
    if (!RatePage::instance) {
        engine::Log::info("RateBtnClick: no rating page");
        return;
    }
    RatePage::instance->Open();
}

void UIManager::registerType() {
    engine::Registry::instance()
        .define<UIManager>("UIManager")
        .field("menupage", &UIManager::menupage)
        .field("gamemodepage", &UIManager::gamemodepage)
        .field("levelselectionpage", &UIManager::levelselectionpage)
        .field("settingpage", &UIManager::settingpage)
        .field("upgradepage", &UIManager::upgradepage)
        .field("storepage", &UIManager::storepage)
        .field("loadingpage", &UIManager::loadingpage)
        .field("ButtonSound", &UIManager::ButtonSound)
        .field("Gunparts", &UIManager::Gunparts)
        .field("ButtonSource", &UIManager::ButtonSource)
        .field("MenuSource", &UIManager::MenuSource)
        .field("PrevPage", &UIManager::PrevPage)
        .op("ShowGameMode", &UIManager::ShowGameMode)
        .op("ShowMenuPage", &UIManager::ShowMenuPage)
        .op("ShowLevelSelectionPage", &UIManager::ShowLevelSelectionPage)
        .op("ShowUpgradePage", &UIManager::ShowUpgradePage)
        .op("ShowSettingPage", &UIManager::ShowSettingPage)
        .op("SettingsPageBack", &UIManager::SettingsPageBack)
        .op("ShowStorePage", &UIManager::ShowStorePage)
        .op("ShowLoadingPage", &UIManager::ShowLoadingPage)
        .op("HideAll", &UIManager::HideAll)
        .op("ShowTitlePage", &UIManager::ShowTitlePage)
        .op("ShowModePage", &UIManager::ShowModePage)
        .op("ShowMissionsPage", &UIManager::ShowMissionsPage)
        .op("PlayButtonSound", &UIManager::PlayButtonSound)
        .op("PlayMenuSound", &UIManager::PlayMenuSound)
        .op("StopMenuSound", &UIManager::StopMenuSound)
        .op("PlayGunAttachSound", &UIManager::PlayGunAttachSound)
        .op("MoreGamesBtnClick", &UIManager::MoreGamesBtnClick)
        .op("RateBtnClick", &UIManager::RateBtnClick)
        .staticField("Obj", &Obj);
}

}  // namespace game
