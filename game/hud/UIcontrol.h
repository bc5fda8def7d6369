#pragma once
// The in-level HUD controller. Its statics carry the mode chosen in the menu into the level and hold the
// counters and control requests that the components of one level share.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIcontrol : public engine::Component {
public:
    static engine::Ref<UIcontrol> Obj;  // the HUD of the running level

    // Mode chosen in the menu.
    static bool isCareerMode;
    static bool isChallengeMode;
    static bool isFreeWorldMode;

    // Free-world mission rules.
    static bool isSerialAiTarget;  // enemies die in the order shown on the map
    static bool isKillAiWithinTime;  // a hit enemy must die within 10 s
    static bool isAiNotToKill;  // green-marked secret agents must be spared
    static int32_t Levelselected;  // mission chosen on the older mission page

    // Control requests of the running level.
    static bool Enableshoot;
    static bool Enablezoom;
    static bool CheckCrouch;
    static bool CheckJump;

    // Counters of the running level.
    static int32_t Leveltarget;  // enemies to kill to finish the level
    static int32_t Noofenemieskilled;
    static int32_t Noofheadshots;
    static int32_t Nooftimesplayeredead;
    static int32_t NoofAIplayerkilledbyplayer;
    static int32_t NoOfCiviliansSaved;
    static int32_t CiviliansTarget;
    static int32_t AiNummberIndex;
    static int32_t AiPlayerNotToKill;
    static int32_t TotalBonusCoins;  // bonus coins collected in this level

    // --- scene references ---
    engine::Ref<engine::Image> Crosshair;  // tinted red while it rests on a live enemy
    engine::Ref<engine::Image> Sniperscope;  // the scope overlay shown while aiming the sniper rifle
    engine::Ref<engine::GameObject> G_OutOfAmmoHelp;  // shown when clip and reserve are both empty
    engine::Ref<engine::GameObject> Headshotobj;  // the head-shot banner
    engine::Ref<engine::Text> AmmoCount;
    engine::Ref<engine::Text> AiRandomIndex;  // the number of the enemy under the crosshair
    engine::Ref<engine::Text> BonusCoinText;  // coins of the latest bonus hit
    engine::Ref<engine::Text> BonusCoinEarned;  // bonus coins of this level
    engine::Ref<engine::AudioSource> Othersoundsource;
    std::vector<std::string> Othersoundclips;  // interface sounds by index (9: bonus board)

    // --- state ---
    bool IsShootClicked = false;  // the fire button is physically held
    bool AutoShoot = true;  // fire whenever the crosshair rests on a live enemy; cleared on creation
    bool isshot = false;  // the controls tutorial's fire step has been passed once

    /// Publishes this HUD in Obj.
    void awake() override;

    void ShowAmmoCount(int32_t currentAmmo, int32_t ammo);
    void ShowAiRandomIndex(int32_t index);
    void ShowBonusCoins(int32_t coins);
    void ShowBonusCoinsEarned();
    void BonusBoardSound();
    void Playothersoundsource(int32_t index);
    /// Requests fire (the automatic fire of the aiming ray, and the fire button through Shootnow).
    void Shoot();
    /// Withdraws the fire request.
    void StopShoot();

    static constexpr int32_t kBonusBoardSound = 9;

    static void registerType();
};

}  // namespace game
