#pragma once
// The menu scene's page manager: one page at a time (the store opens over the page under it), the button click
// and the menu music, and the rule that the menu always opens on career level selection. PrevPage remembers
// whether level selection or the gun shop was shown last, so that settings go back there.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class GameModePage;
class LevelselectionPage;
class LoadingPage;
class MenuPage;

class UIManager : public engine::Component {
public:
    static engine::Ref<UIManager> Obj;

    engine::Ref<MenuPage> menupage;
    engine::Ref<GameModePage> gamemodepage;  // opened from the title page's PLAY
    engine::Ref<LevelselectionPage> levelselectionpage;
    // The gun shop, the store and the settings are opened and closed through their own "Open" and "Close".
    engine::Ref<engine::GameObject> settingpage;
    engine::Ref<engine::GameObject> upgradepage;
    engine::Ref<engine::GameObject> storepage;
    engine::Ref<LoadingPage> loadingpage;

    std::string ButtonSound = "ui_click";
    std::vector<std::string> Gunparts;  // the first is the sound of a rifle part clicking into place
    engine::Ref<engine::AudioSource> ButtonSource;
    engine::Ref<engine::AudioSource> MenuSource;

    std::string PrevPage;  // "LevelSelection", "Upgrade" or "Menu"; empty until one of them was shown

    void awake() override;
    void start() override;

    void ShowGameMode();
    void ShowMenuPage();
    void ShowLevelSelectionPage();
    void ShowUpgradePage();
    void ShowSettingPage();
    void SettingsPageBack();
    void ShowStorePage();
    void ShowLoadingPage();
    void HideAll();
    /// The title page on its own: every managed page hidden, then the title page opened.
    void ShowTitlePage();
    /// The mode page alone, its locks drawn from the saved progress.
    void ShowModePage();
    /// The title page's MISSIONS: the older mission route on its own canvas (skipped when the scene has none).
    void ShowMissionsPage();

    void PlayButtonSound();
    void PlayMenuSound();
    void StopMenuSound();
    void PlayGunAttachSound();
    void MoreGamesBtnClick();
    void RateBtnClick();

    /// Career solo mode, and no other mode: a career level after a challenge or free-world run plays as career.
    static void setCareerSolo();

    static void registerType();
};

}  // namespace game
