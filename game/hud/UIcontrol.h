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
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AIproperties;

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

    // --- what the level's population reads and writes ---
    engine::Ref<engine::Text> Targettext;  // kills " / " target
    engine::Ref<engine::GameObject> Chopperalertmessageobj;  // shown when one kill is left and a gunship comes
    std::vector<engine::Ref<AIproperties>> AllAIagents;  // the level's agents; each leaves when it leaves the map
    std::vector<engine::Ref<engine::GameObject>> AllAiplayers;  // the level's enemy agents, added on their first frame
    std::vector<int32_t> LevelHealthvalues;  // enemy health by career level number - 1
    std::vector<int32_t> ChallengeLevelHealthvalues;  // enemy health by challenge level number - 1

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

    // --- the controls: fire, zoom, crouch, jump, change rifle, medical kit, pause (UIcontrolControls.cpp) ---

    // Interface sounds, by their index in Othersoundclips.
    static constexpr int32_t kZoomOutSound = 0;
    static constexpr int32_t kZoomInSound = 1;
    static constexpr int32_t kLevelCompleteSound = 2;
    static constexpr int32_t kLevelFailSound = 3;
    static constexpr int32_t kResumePageSound = 4;
    static constexpr int32_t kCrouchSound = 5;
    static constexpr int32_t kStandSound = 6;
    static constexpr int32_t kCivilianHurtSound = 7;
    static constexpr int32_t kClickSound = 10;
    static constexpr int32_t kMedicalKitHealth = 50;

    engine::Ref<engine::GameObject> Allcontrols;  // every in-play control
    std::vector<engine::Ref<engine::GameObject>> Maincontrols;  // hidden during a team-battle respawn
    engine::Ref<engine::GameObject> Pauseset;
    engine::Ref<engine::GameObject> Mapset;  // the mini-map
    engine::Ref<engine::GameObject> SniperHelpObj;
    engine::Ref<engine::GameObject> ChangeGunBtn;
    engine::Ref<engine::GameObject> G_TargetHelp;
    engine::Ref<engine::Text> HealthPackCountTxt;
    engine::Ref<engine::Image> Healthvalue;  // fill amount: the health fraction
    engine::Ref<engine::Image> Hiteffect;  // the blood overlay
    std::string Bloodlevel1;  // its pictures: light wounds, and 30 health or less
    std::string Bloodlevel2;
    engine::Ref<engine::Image> Crouch_Img;
    std::string Standing_Sprite;  // shown while crouched: the button offers standing up
    std::string Crouch_Sprite;
    int32_t Resumecount = 0;  // deaths in this level in solo play

    void Shootnow();
    void Stopshootnow();
    void CheckZoomstatus();
    void CheckCrouchStatus();
    void CheckJumpfunc();
    void DisableJumpe();
    void ChangeGunClick();
    void HideSniperHelp();
    void HealthPackClick();
    void Showpauseset();
    void Hidepauseset();
    void ResumeBtnClick();
    void UpdateHealth(float addhealth);
    void ResumePlayer();
    void HealthKitUpdate();
    void Maincontrolstats(bool status);
    void CivilianHurtSound();

    static void registerType();
    static void registerControls(engine::TypeBuilder<UIcontrol>& type);

private:
    /// The per-level counters and requests start afresh with each level's HUD.
    void resetLevelState();
    void showHealthFill() const;
};

}  // namespace game
