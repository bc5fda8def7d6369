#pragma once
// The assault rifle in the player's hands. It shares the sniper rifle's design (hip and aim positions, fields of
// view, clip and reserve, shells, the "fire" message to the shot component, the HUD's ammunition display) but
// fires automatically at the pace of its animation controller's "AnimCount" (0 idle, 1 firing, 2 reloading,
// 3 inserting the clip), reloads on fixed timings and never shows the scope overlay.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/RifleCore.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class GenericShooter_Assault : public RifleCore {
public:
    static engine::Ref<GenericShooter_Assault> myScript;  // the assault rifle in hand

    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kFiring = 1;
    static constexpr int32_t kReloading = 2;
    static constexpr int32_t kInsertingClip = 3;
    static constexpr float kShotTime = 0.1f;  // "AnimCount" 1 lasts this long: the pace of automatic fire
    static constexpr float kReloadTime = 1.35f;  // no firing, no aiming
    static constexpr float kClipHiddenTime = 1.5f;
    static constexpr float kClipOutTime = 0.75f;  // "AnimCount" 2, then 3
    static constexpr float kClipInTime = 1.0f;  // "AnimCount" 3, then 0

    bool Is_ReadyShoot = false;  // cleared by each shot, set again by OnShoot
    bool Is_Fire = false;  // a scene-bound fire button's state (CheckFire)

    void awake() override;
    void onEnable() override;

    void reload() override;
    void fire() override;
    void OnShoot() override { Is_ReadyShoot = true; }
    void AnimExit();
    void ReloadClip();
    void CheckFire(bool pressed);
    int32_t AnimCount() const { return animCount_; }

    static void registerType();

protected:
    void stopAnimation() override { setAnimCount(kIdle); }
    float weaponFieldRate() const override { return 5.0f; }
    float aimSlideFactor() const override { return 2.0f; }
    bool modelShownWhile(bool aiming) const override { return !aiming; }
    void applyCamSwitch(bool state) override;
    void reloadFromReserve() override;
    void pullTrigger(bool shootHeld) override;

private:
    void setAnimCount(int32_t value);

    engine::Ref<engine::Animator> animator_;
    int32_t animCount_ = kIdle;
};

}  // namespace game
