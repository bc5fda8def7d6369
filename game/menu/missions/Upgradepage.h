#pragma once
// The older gun page: a rifle model turning in front of its own camera, its price or PLAY, its statistics and
// the older cash the missions pay. Besides the gun on show it names the saved keys of the older menu, and its
// statics keep "Gunsunlocked" (one "1" or "0" per gun in gun order; a character past the end reads as locked and
// the string grows when such a gun is unlocked) and "Totalcash".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "game/menu/missions/Olderpage.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Daynightmodeselection;
class Menupage;
class Missionselectionpage;
class Modeselectionpage;

/// One gun's statistics on the page; a scene gives it as (Powervalue, Damage, Bullets).
struct Weapons {
    int32_t Powervalue = 0;
    int32_t Damage = 0;
    int32_t Bullets = 0;
};

class Upgradepage : public Olderpage {
public:
    static constexpr const char* kMissionScene = "Ingame";
    static constexpr size_t kFirstRunGuns = 23;  // "Gunsunlocked" before the extension
    static constexpr size_t kExtensionGuns = 10;
    static constexpr int32_t kRiflesPerType = 10;  // guns 0-9 are the assault rifles, 10-19 the sniper rifles

    static engine::Ref<Upgradepage> Obj;
    static int32_t Gunindexvalue;  // gun shown; also read by the HUD and the final-bullet rig
    static std::string Gunsunlocked;
    static std::string Totalcash;
    static std::string Totalmissionsunlocked;
    static std::string Sensitivityvalue;
    static std::string Upgradesextended;

    engine::Ref<engine::GameObject> Upgradecam;
    engine::Ref<engine::GameObject> Buytbutton;
    engine::Ref<engine::GameObject> Playbutton;
    std::vector<int32_t> Bikescosts;
    engine::Ref<engine::Text> _Pricetext;
    engine::Ref<engine::Text> Availablecahtext;
    std::vector<Weapons> UpgradeWeapons;
    engine::Ref<engine::Text> Assignpower;
    engine::Ref<engine::Text> Assigndamage;
    engine::Ref<engine::Text> Assignbullets;
    engine::Ref<engine::Image> Nextbutton;
    engine::Ref<engine::Image> Previousbutton;
    std::vector<engine::Ref<engine::GameObject>> Allguns;
    engine::Ref<engine::GameObject> Allweapons;
    engine::Ref<engine::Animator> Gunanim;
    engine::Color Colorvalue{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Text> Loadingtext;
    std::vector<std::string> Randomloadingtexts;
    engine::Ref<engine::GameObject> UpgradeweaponPopuponj;
    engine::Ref<engine::GameObject> Upgradecamera;
    engine::Ref<engine::GameObject> Loadingset;
    // The pages the back button may return to.
    engine::Ref<Missionselectionpage> Missionpage;
    engine::Ref<Daynightmodeselection> Daynightpage;
    engine::Ref<Modeselectionpage> Modepage;
    engine::Ref<Menupage> Rootpage;

    void awake() override;
    void onDisable() override;

    void Upgradeup();
    void UpgradeDown();
    void Nextbuttonclicked();
    void Prevbuttonclicked();
    void Purchasegunnow();
    void Playbuttonclicked();
    void Backbuttonclicked();
    void ShowMenunow();
    void CloseUpgradeWeaponPopup();

    static void Addcash(int32_t value);
    static void Deductcash(int32_t value);
    static int32_t CheckCash();
    static void Unlockbikenow(int32_t index);
    static void Initializedata();
    /// Whether character `index` of "Gunsunlocked" is "1"; past the end, or below 0, a gun is locked.
    static bool IsGununlocked(int32_t index);

    static void registerType();

private:
    void refreshGun();
    void refreshCash();
    void showStatistics(const Weapons& gun);
    void dimArrows(int32_t gun);
    void turnGun();
    void setRifleInHand(int32_t gun) const;
    int32_t shownGun() const;
};

}  // namespace game

template <>
struct engine::ValueTraits<game::Weapons> {
    static TypeDesc desc() { return {ValueKind::Vec3}; }
    static Value to(const game::Weapons& w) {
        return Value(Vec3(static_cast<float>(w.Powervalue), static_cast<float>(w.Damage),
                          static_cast<float>(w.Bullets)));
    }
    static bool from(const Value& v, game::Weapons& out);
};
