#pragma once
// The assault rifle in the player's hands. It shares the sniper rifle's design (hip and aim positions, fields of
// view, clip and reserve, shells, the "fire" message to the shot component, the HUD's ammunition display) but
// fires automatically at the pace of its animation controller's "AnimCount" (0 idle, 1 firing, 2 reloading,
// 3 inserting the clip), reloads on fixed timings and never shows the scope overlay.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class playercontroller;
class weaponSway;

class GenericShooter_Assault : public engine::Component {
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

    engine::Vec3 normalposition{0.0f};
    engine::Vec3 aimposition{0.0f};
    float aimFOV = 45.0f;
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    float speed = 0.0f;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> weaponRoot;
    bool twohanded = false;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::Ref<engine::AudioSource> fireAudioSource;
    std::string emptySound;
    std::string fireSound;
    std::string reloadSound;
    int32_t ammoToReload = 20;
    int32_t projectilecount = 1;
    float fireAnimSpeed = 1.1f;
    std::string shell;
    engine::Ref<engine::GameObject> shellPos;
    float shellejectdelay = 0.0f;
    int32_t ammo = 200;
    int32_t currentammo = 20;
    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::GameObject> clipShell;
    engine::Vec3 retractPos{0.0f};
    engine::Ref<engine::Camera> weaponcamera;
    float nextField = 0.0f;
    float weaponnextfield = 0.0f;
    bool canaim = true;
    bool retract = false;
    bool canfire = true;
    bool canreload = true;
    bool isreloading = false;
    engine::Ref<engine::GameObject> rayfirer;
    float audioTime = 0.0f;
    float DelayForShoot = 0.0f;
    engine::Ref<engine::GameObject> Hands;
    std::vector<engine::Ref<engine::GameObject>> GunMesh;
    std::vector<engine::Ref<engine::GameObject>> Bulletshells;
    engine::Ref<engine::Camera> Cam;
    bool Ignorenow = false;
    engine::Ref<playercontroller> playerscript;
    bool Is_ReadyShoot = false;  // cleared by each shot, set again by OnShoot
    bool Is_Fire = false;  // a scene-bound fire button's state (CheckFire)

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    void onstart();
    void UpdateAmmoCount();
    void reload();
    void fire();
    void OnShoot() { Is_ReadyShoot = true; }
    void doRetract() { retract = true; }
    void doNormal();
    void AnimExit();
    void ReloadClip();
    void CheckFire(bool pressed);
    /// Shows the rifle model (true) or hides it for the view through the aiming camera (false) 0.05 s from now.
    void CamSwitching(bool Is_CamState);
    int32_t AnimCount() const { return animCount_; }

    static void registerType();

private:
    struct PendingSwitch {
        double due = 0.0;
        bool state = true;
    };
    static constexpr size_t kMaxPendingSwitches = 64;

    void setAnimCount(int32_t value);
    void moveToward(const engine::Vec3& target, float maxDelta);
    void followFieldsOfView(float dt);
    void aimOrHip(float dt);
    void checkAmmunition();
    void runDueSwitches();
    void showOutOfAmmo() const;
    engine::GameObject* nextShellCase();

    engine::Coroutine ejectshell(float wait);
    engine::Coroutine setreload(float wait);
    engine::Coroutine deactivateShell(float wait);

    engine::Ref<engine::Animator> animator_;
    engine::Ref<weaponSway> sway_;
    int32_t animCount_ = kIdle;
    double reloadEnds_ = 0.0;  // when the running reload lets the rifle fire and aim again
    double clipBackAt_ = 0.0;  // when the magazine model shows again
    std::array<PendingSwitch, kMaxPendingSwitches> switches_{};
    size_t switchHead_ = 0;
    size_t switchCount_ = 0;
    bool started_ = false;
};

}  // namespace game
