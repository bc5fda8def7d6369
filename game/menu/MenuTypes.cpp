/*
 * Adds two synthesised music clips to the shared clip list, then has each menu class register
 * itself. The clips are recipes rather than recordings: addTheme fills in what both share, while
 * its caller picks waveform, pitch, pulse rate, length and gain. Menupage and MenuPage, like
 * Upgradepage and UpgradePage, are separate classes whose names differ only in case, so each needs
 * its own header and its own registration.
 */
#include "game/menu/MenuTypes.h"

#include "engine/audio/AudioClip.h"

#include "game/menu/Checkslidervalue.h"
#include "game/menu/GameModePage.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/MenuBackdrop.h"
#include "game/menu/MenuPage.h"
#include "game/menu/missions/Daynightmodeselection.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/missions/Missionselectionpage.h"
#include "game/menu/missions/Modeselectionpage.h"
#include "game/menu/missions/Olderpage.h"
#include "game/menu/SettingPage.h"
#include "game/menu/missions/Settingspage.h"
#include "game/menu/StorePage.h"
#include "game/menu/UIManager.h"
#include "game/menu/UpgradeGunAnimation.h"
#include "game/menu/UpgradePage.h"
#include "game/menu/missions/Upgradepage.h"

namespace game {

namespace {

// A looped drone of `waveform` at `frequency` under pink noise, its loudness pulsing `tremoloRate` times a second.
void addTheme(const char* name, float length, engine::Waveform waveform, float frequency, float tremoloRate,
              float gain) {
    engine::AudioClip theme;
    theme.name = name;
    theme.length = length;
    theme.recipe.waveform = waveform;
    theme.recipe.frequency = frequency;
    // The tone is set well above the noise, 0.5 against 0.15, so the note carries the clip.
    theme.recipe.toneLevel = 0.5f;
    theme.recipe.noise = engine::NoiseKind::Pink;
    theme.recipe.noiseLevel = 0.15f;
    theme.recipe.envelope = {0.5f, 0.0f, 1.0f, 0.5f};
    theme.recipe.tremoloRate = tremoloRate;
    theme.recipe.tremoloDepth = 0.6f;
    theme.recipe.gain = gain;
    engine::AudioClips::add(theme);
}

// The menu's music is a low, slowly pulsing drone under the pages; the older mission pages' a brighter, quicker
// pulse a fifth above it.
void addMenuMusic() {
    // The second pitch is 55 * 1.5 = 82.5. Both lengths hold whole numbers of pulses (8 * 1.5 = 12
    // and 6 * 3 = 18) and of tone cycles (440 and 495), so pulse and tone are back at their
    // starting phase when the clip repeats. Keep that in step when changing a length or a rate.
    addTheme("menu_theme", 8.0f, engine::Waveform::Saw, 55.0f, 1.5f, 0.35f);
    addTheme("mission_theme", 6.0f, engine::Waveform::Square, 82.5f, 3.0f, 0.3f);
}

}  // namespace

void registerMenuTypes() {
    addMenuMusic();
    MenuBackdrop::registerType();
    Olderpage::registerType();
    Menupage::registerType();
    Missionselectionpage::registerType();
    Modeselectionpage::registerType();
    Daynightmodeselection::registerType();
    LevelselectionPage::registerType();
    Checkslidervalue::registerType();
    Upgradepage::registerType();
    Settingspage::registerType();
    UIManager::registerType();
    MenuPage::registerType();
    GameModePage::registerType();
    UpgradePage::registerType();
    UpgradeGunAnimation::registerType();
    StorePage::registerType();
    SettingPage::registerType();
}

}  // namespace game
