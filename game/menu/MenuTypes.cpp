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

// The menu's music: a low, slowly pulsing drone under the pages, looped by the menu's music source.
void addMenuMusic() {
    engine::AudioClip theme;
    theme.name = "menu_theme";
    theme.length = 8.0f;
    theme.recipe.waveform = engine::Waveform::Saw;
    theme.recipe.frequency = 55.0f;
    theme.recipe.toneLevel = 0.5f;
    theme.recipe.noise = engine::NoiseKind::Pink;
    theme.recipe.noiseLevel = 0.15f;
    theme.recipe.envelope = {0.5f, 0.0f, 1.0f, 0.5f};
    theme.recipe.tremoloRate = 1.5f;
    theme.recipe.tremoloDepth = 0.6f;
    theme.recipe.gain = 0.35f;
    engine::AudioClips::add(theme);
}

// The older mission pages' music: a brighter, quicker pulse than the menu's, one fifth above it.
void addMissionMusic() {
    engine::AudioClip theme;
    theme.name = "mission_theme";
    theme.length = 6.0f;
    theme.recipe.waveform = engine::Waveform::Square;
    theme.recipe.frequency = 82.5f;
    theme.recipe.toneLevel = 0.35f;
    theme.recipe.noise = engine::NoiseKind::Pink;
    theme.recipe.noiseLevel = 0.1f;
    theme.recipe.envelope = {0.3f, 0.0f, 1.0f, 0.3f};
    theme.recipe.tremoloRate = 3.0f;
    theme.recipe.tremoloDepth = 0.5f;
    theme.recipe.gain = 0.3f;
    engine::AudioClips::add(theme);
}

}  // namespace

void registerMenuTypes() {
    addMenuMusic();
    addMissionMusic();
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
