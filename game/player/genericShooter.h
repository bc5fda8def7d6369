#pragma once
// The sniper rifle in the player's hands: slides between hip and aim, drives the main and weapon cameras' fields
// of view, hides the model behind the scope overlay while aiming, counts the clip and the reserve, reloads, paces
// its shots and hands each one to the shot component on `rayfirer` by the message "fire". Beside it, `weaponSway`
// tilts the rifle against fast camera turns and `shell` rattles when an ejected case lands.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class playercontroller;
class weaponSway;

class genericShooter : public engine::Component {
public:
    static engine::Ref<genericShooter> myScript;  // the rifle created last: the one pick-ups and gun changes address

    engine::Vec3 normalposition{0.0f};  // local position at the hip
    engine::Vec3 aimposition{0.0f};  // local position while aiming
    float aimFOV = 45.0f;
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    float speed = 0.0f;  // units per second between hip and aim
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> weaponRoot;  // its animation controller takes "twohanded"
    bool twohanded = false;
    engine::Ref<engine::AudioSource> myAudioSource;  // reload and empty-clip sounds
    engine::Ref<engine::AudioSource> fireAudioSource;
    std::string emptySound;
    std::string fireSound;
    std::string reloadSound;
    int32_t ammoToReload = 20;  // clip size
    int32_t projectilecount = 1;  // rays per shot, handed to the shot component
    std::string fireAnim;  // clips of the rifle's own clip player
    float fireAnimSpeed = 1.1f;
    std::string reloadAnim;
    std::string shell;  // cartridge-case template
    engine::Ref<engine::GameObject> shellPos;  // where cases leave the rifle
    float shellejectdelay = 0.0f;
    int32_t ammo = 200;  // reserve
    int32_t currentammo = 20;  // clip
    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::GameObject> clipShell;  // the magazine model, hidden during the first half of a reload
    engine::Vec3 retractPos{0.0f};
    engine::Ref<engine::Camera> weaponcamera;  // draws the rifle model
    float nextField = 0.0f;
    float weaponnextfield = 0.0f;
    bool canaim = true;
    bool retract = false;
    bool canfire = true;
    bool canreload = true;
    bool isreloading = false;
    engine::Ref<engine::GameObject> rayfirer;  // carries the shot component
    float frame = 0.0f;  // last normalised play position of the reload clip
    float audioTime = 0.0f;  // last play position of myAudioSource
    float DelayForShoot = 0.0f;  // seconds between shots
    engine::Ref<engine::GameObject> Hands;
    std::vector<engine::Ref<engine::GameObject>> GunMesh;
    std::vector<engine::Ref<engine::GameObject>> Bulletshells;  // ejected cases, reused once there are ten
    engine::Ref<engine::Camera> Cam;  // main camera
    bool Ignorenow = false;  // set in configuration: the rifle does nothing at all
    engine::Ref<playercontroller> playerscript;
    float timefire = 0.0f;  // seconds until the next shot is allowed
    bool isBulletMoving = false;  // a visible bullet is in flight
    engine::Ref<engine::GameObject> obj_BullettoFollow;

    static constexpr int kMaxShells = 10;
    static constexpr float kCamSwitchDelay = 0.05f;
    static constexpr float kBulletCameraDelay = 0.75f;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

    void onstart();
    void UpdateAmmoCount();
    void reload();
    void fire();
    void OnShoot();
    void doRetract();
    void doNormal();
    void CreateBullet(engine::Vec3 targetPosition);
    void SetToMoveCamera();
    /// Shows the rifle and hands (true) or the scope overlay (false) 0.05 s from now.
    void CamSwitching(bool Is_CamState);

    static void registerType();

private:
    // A CamSwitching waiting for its moment. A new one starts every frame, so they wait in a fixed ring instead
    // of as timed sequences: the per-frame path allocates nothing. Those due at the same moment collapse into the
    // last, which is the one that would have decided the visibility.
    struct PendingSwitch {
        double due = 0.0;
        bool state = true;
    };
    static constexpr size_t kMaxPendingSwitches = 64;

    void moveToward(const engine::Vec3& target, float maxDelta);
    void followFieldsOfView(float dt);
    void aimOrHip(float dt);
    void checkAmmunition();
    void applyCamSwitch(bool state);
    void runDueSwitches();
    void startReloadTimers(float length, float t0);
    void playReloadSound();
    void resumeReload();
    engine::GameObject* nextShellCase();

    engine::Coroutine ejectshell(float wait);
    engine::Coroutine setreload(float wait);
    engine::Coroutine deactivateShell(float wait);

    engine::Ref<engine::Animation> animation_;
    engine::Ref<weaponSway> sway_;
    std::array<PendingSwitch, kMaxPendingSwitches> switches_{};
    size_t switchHead_ = 0;
    size_t switchCount_ = 0;
    bool started_ = false;
};

/// Tilts the rifle against fast turns of the camera, less while aiming, and eases it back.
class weaponSway : public engine::Component {
public:
    float maxrotate = 15.0f;  // largest tilt at the hip, degrees
    engine::Ref<engine::GameObject> myCamera;
    engine::Vec3 originalLocalRot{0.0f};
    bool doaim = false;
    float speed = 2.0f;
    float smooth = 0.3f;
    float Ytilt = 0.0f;
    float Xtilt = 0.0f;
    float clamp = 0.0f;
    engine::Vec3 prevRotation{0.0f};

    void start() override;
    void lateUpdate() override;

    static void registerType();
};

/// A cartridge case: rattles once when it lands.
class shell : public engine::Component {
public:
    engine::Ref<engine::AudioSource> myAudioSource;
    std::vector<std::string> shellsounds;

    void onCollisionEnter(const engine::Collision& collision) override;

    static void registerType();
};

}  // namespace game
