#pragma once
// The level's manager: the templates the pick-ups drop (kits, the kill-bonus gun, their collect effects), the
// fly-over camera that shows a level's bomb or hostage before play starts (no agent moves or starts a burst while
// it runs), and the completion check run when a secondary goal is met.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> _Instance;  // the running level's manager

    // Templates, by prefab name.
    std::string AIKillBonusGun;  // the weapon pick-up dropped where an enemy died
    std::string HealthPrefab;
    std::string AmmoPrefab;
    std::string HealthCollectEffect;
    std::string AmmoCollectEffect;
    std::string GunCollectEffect;

    engine::Ref<engine::GameObject> InitCam;  // the fly-over camera (with its InitCamController)
    engine::Ref<engine::GameObject> FlashAnimObj;  // the flash shown when the fly-over ends
    bool IsInitCamActivated = false;  // the fly-over camera runs

    static constexpr float kControlsDelay = 0.5f;  // from the flash to the controls
    static constexpr float kLevelCompleteDelay = 2.0f;  // from the goal met to the level-complete page
    static constexpr float kBonusGunLift = 0.5f;  // the gun drops this far above where the enemy died

    void awake() override;

    /// Flies `InitCam` along the level's fly-over path in `AnimTime` seconds, looking at `TargetObj`, with the
    /// player's controls hidden and the goal's banner shown.
    void ActivateInitCam(engine::Ref<engine::GameObject> TargetObj, float AnimTime);
    /// The fly-over has arrived: the banner goes, the flash shows, the controls follow half a second later.
    void EndTweeen();
    void ActivateControls();
    /// A secondary goal has been met: the level completes 2 s later when every goal is.
    void CheckLevelFinish();
    /// Drops the kill-bonus gun `delayTime` seconds from now where `trans` is now (the enemy's death).
    void CreateAIKillBonusGun(engine::Ref<engine::GameObject> trans, float delayTime);
    void HideTargetHelpObj();

    /// Whether the running level's fly-over camera runs; false without a manager.
    static bool initCamRunning();
    /// Shows the HUD's objective banner with `text` (a pick-up's "BOMB GOT DIFFUSED"); nothing without a HUD.
    static void showTargetHelp(const std::string& text);
    /// Whether every goal of the running level is met: the kill target and, where the level has them, the bomb
    /// and the hostage.
    static bool levelGoalsMet();

    static void registerType();

private:
    engine::Coroutine dropBonusGun(engine::Vec3 where, float delayTime);
};

}  // namespace game
