#pragma once
// The gun shop between level selection and the level: the assault and sniper tabs, ten rifles of each shown as
// 3D models with their name and damage, reload and magazine bars, buying with coins or a rewarded video, and
// PLAY, which starts the chosen level with the rifle on show. Only an unlocked rifle on show can reach a level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UpgradePage : public engine::Component {
public:
    static constexpr const char* kNotEnoughCoins = "Not enough coins";
    static constexpr const char* kForestScene = "NIGHT_SCENE1";
    static constexpr const char* kSnowScene = "SnowScene_Final";

    static engine::Ref<UpgradePage> instace;

    engine::Ref<engine::GameObject> GunParent;
    float gunparentPosi_x = 0.0f;
    float gunparentPosi_y = 0.0f;
    float gunparentPosi_z = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> AllAssaultUpgrades;
    std::vector<engine::Ref<engine::GameObject>> AllSniperUpgrades;
    int32_t Index = 0;
    int32_t TotalGunsCount = 10;
    engine::Ref<engine::Animator> Gunanim;

    engine::Ref<engine::Text> Text_GunName;
    std::vector<std::string> str_GunNames;  // assault names, then sniper names (index + 10)
    engine::Ref<engine::Image> im_DamageBar;
    engine::Ref<engine::Image> im_ReloadBar;
    engine::Ref<engine::Image> im_MagazineBar;
    std::vector<float> fAssaultDamageVal;
    std::vector<float> fAssaultReloadVal;
    std::vector<float> fAssaultMagazineVal;
    std::vector<float> fSniperDamageVal;
    std::vector<float> fSniperReloadVal;
    std::vector<float> fSniperMagazineVal;

    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::Text> PriceTxt;
    engine::Ref<engine::GameObject> WatchVideoBtn;

    std::vector<engine::Ref<engine::Image>> UpgradeGunImgs;
    std::vector<engine::Color> AllAssaultGunImgs;  // the thumbnails' finish per rifle
    std::vector<engine::Color> AllSniperGunImgs;
    std::vector<engine::Ref<engine::GameObject>> UpgradeGunSelectionImgs;
    engine::Ref<engine::GameObject> AssaultSelectionImg;
    engine::Ref<engine::GameObject> SniperSelectionImg;
    engine::Ref<engine::GameObject> MenuSet;
    engine::Ref<engine::GameObject> AnimImg;
    engine::Ref<engine::GameObject> HelpHand;

    void awake() override;

    void Open();
    void Close();
    void AssaultWeaponsBtnClick();
    void SniperWeaponsBtnClick();
    void Next();
    void Prev();
    void SelectGun(int32_t GunIndex);
    /// PLAY: starts the level with the rifle on show, or buys it first when it is locked.
    void ShowLevelSelection();
    void BuyGun();
    void WatchVideoToUnlock();
    void GunAnimation();
    void Shoot();
    void AssignLocks();
    void Delay();
    // The shop's way back and its overlays, through the page manager.
    void BackBtnClick();
    void StoreBtnClick();
    void SettingsBtnClick();

    /// The gameplay scene of a career level: odd levels up to 19 in the forest, the rest in the snow.
    static std::string SceneForLevel(int32_t level);
    /// The lock key and price of rifle `index` of `type` (1 assault, 2 sniper).
    static const std::string& LockKey(int32_t type, int32_t index);
    static int32_t Price(int32_t type, int32_t index);
    static bool IsGunUnlocked(int32_t type, int32_t index);
    /// Writes "Unlock" to the rifle's key and its "_Original" copy.
    static void UnlockGun(int32_t type, int32_t index);

    static void registerType();

private:
    bool IsUnlocked();
    bool buyShown();
    void showGun();
    void showModelOnly();
    void fillBar(engine::Image* bar, const std::vector<float>& values) const;
    engine::GameObject* shownModel() const;
    bool videoAvailable() const;
};

}  // namespace game
