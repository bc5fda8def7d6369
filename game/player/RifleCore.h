#pragma once
// What both of the player's rifles share: the slide between hip, aim and lowered positions, the main and weapon
// cameras' fields of view, the clip and the reserve, the cartridge cases, the magazine hidden during a reload,
// the "fire" message to the shot component, the HUD's ammunition display, and the ring of pending model/scope
// switches. The sniper rifle (`genericShooter`) and the assault rifle (`GenericShooter_Assault`) add how they pace
// shots and reload, and what aiming hides.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class playercontroller;
class weaponSway;

class RifleCore : public engine::Component {
public:
    static constexpr int kMaxShells = 10;
    static constexpr float kCamSwitchDelay = 0.05f;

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
    float fireAnimSpeed = 1.1f;
    std::string shell;  // cartridge-case template
    engine::Ref<engine::GameObject> shellPos;  // where cases leave the rifle
    float shellejectdelay = 0.0f;
    int32_t ammo = 200;  // reserve
    int32_t currentammo = 20;  // clip
    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::GameObject> clipShell;  // the magazine model, hidden during the first part of a reload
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
    float audioTime = 0.0f;  // last play position of myAudioSource
    float DelayForShoot = 0.0f;  // seconds between shots
    engine::Ref<engine::GameObject> Hands;
    std::vector<engine::Ref<engine::GameObject>> GunMesh;
    std::vector<engine::Ref<engine::GameObject>> Bulletshells;  // ejected cases, reused once there are ten
    engine::Ref<engine::Camera> Cam;  // main camera
    bool Ignorenow = false;  // set in configuration: the rifle does nothing at all
    engine::Ref<playercontroller> playerscript;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    void onstart();
    void UpdateAmmoCount();
    virtual void reload() = 0;
    virtual void fire() = 0;
    virtual void OnShoot() = 0;
    void doRetract() { retract = true; }
    /// Brings the rifle up again: the reserve is reset to one clip, and it may fire again.
    void doNormal();
    /// Shows the rifle model (true) or hides it (false) 0.05 s from now; what else follows is the rifle's own.
    void CamSwitching(bool Is_CamState);

    static void registerType();

protected:
    /// Stops the rifle's own animation (clip player or controller state) before a fresh start.
    virtual void stopAnimation() = 0;
    /// Anything the rifle records at the top of a frame beside the sound's play position.
    virtual void recordPlayPositions() {}
    virtual float weaponFieldRate() const = 0;
    virtual float aimSlideFactor() const { return 1.0f; }
    /// The model state CamSwitching is asked for this frame.
    virtual bool modelShownWhile(bool aiming) const = 0;
    virtual void applyCamSwitch(bool state) = 0;
    /// An empty clip with rounds in reserve.
    virtual void reloadFromReserve() = 0;
    /// The rifle's own trigger handling after the shared part of the frame.
    virtual void pullTrigger(bool shootHeld) = 0;
    /// The rifle's own start-up step between onstart and the first ammunition display.
    virtual void afterOnstart() {}

    /// The shared steps of a shot after the rifle's own pacing: muzzle, "fire" message, sound.
    void sendShot();
    /// Takes one round and ejects its case.
    void spendRound();
    void showOutOfAmmo() const;
    void playReloadSound();
    /// Moves min(clip size, reserve) rounds from the reserve into the clip (rounds left in it are not added).
    void loadClip();
    void moveToward(const engine::Vec3& target, float maxDelta);
    /// Keeps an ejected case from knocking against the player's body (it still lands on the ground).
    void keepClearOfPlayer(const engine::GameObject& shellCase);
    /// Forgets the switches still waiting (a rifle put away shows nothing in its own time).
    void dropPendingSwitches();

    engine::Coroutine ejectshell(float wait);
    engine::Coroutine setreload(float wait);
    engine::Coroutine deactivateShell(float wait);

    bool started_ = false;
    double reloadEnds_ = 0.0;  // when the running reload lets the rifle fire and aim again
    double clipBackAt_ = 0.0;  // when the magazine model shows again

private:
    // A CamSwitching waiting for its moment. A new one starts every frame, so they wait in a fixed ring instead
    // of as timed sequences: the per-frame path allocates nothing. Those due at the same moment collapse into the
    // last, which is the one that would have decided the visibility.
    struct PendingSwitch {
        double due = 0.0;
        bool state = true;
    };
    static constexpr size_t kMaxPendingSwitches = 64;

    void followFieldsOfView(float dt);
    void aimOrHip(float dt);
    void checkAmmunition();
    void runDueSwitches();

    engine::Ref<weaponSway> sway_;
    std::array<PendingSwitch, kMaxPendingSwitches> switches_{};
    size_t switchHead_ = 0;
    size_t switchCount_ = 0;
    bool layerWarned_ = false;
};

}  // namespace game
