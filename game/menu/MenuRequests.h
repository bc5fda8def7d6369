#pragma once
// What the gun shop, the store and the settings page ask of the menu's page manager, reached by the names its
// own document gives it on `UIManager.Obj`: `PlayButtonSound()`, `PlayGunAttachSound()`, `ShowLoadingPage()`,
// `ShowMenuPage()`, `ShowLevelSelectionPage()`, `ShowStorePage()`, `ShowSettingPage()`, `SettingsPageBack()`. Each
// request is skipped when there is no manager in the scene.

namespace game::menu {

void playButtonSound();
void playGunAttachSound();
void showLoadingPage();
void showMenuPage();
void showLevelSelectionPage();
void showStorePage();
void showSettingPage();
void settingsPageBack();

}  // namespace game::menu
