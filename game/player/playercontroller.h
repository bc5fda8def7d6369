#pragma once
// The player's soldier: health, the body moved by a character controller from the joystick relative to the
// camera's heading, jumps, footsteps and hurt sounds, the mini-map camera and icon above the player, the rifle
// model in hand and the change between rifles, damage from enemies and explosions, and hiding the on-screen
// controls around the final-bullet sequence. SelectedGunType and Gunindexvalue are the rifle chosen in the gun
// shop. `Ikweight` beside it pins the arms' hands to the rifle.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
}  // namespace engine

namespace game {

class UIcontrol;
class Virtualjoystick;

class playercontroller : public engine::Component {
public:
    static engine::Ref<playercontroller> Obj;
    static int32_t SelectedGunType;  // 1 assault, 2 sniper
    static int32_t Gunindexvalue;  // 0 to 9 within the type

    static constexpr int32_t kAssault = 1;
    static constexpr int32_t kSniper = 2;

    engine::Ref<engine::GameObject> mycamera;  // its heading orients movement
    engine::Ref<engine::GameObject> reference;  // a pivot turned to the camera's heading every step
    float jumpHeight = 2.0f;  // upward speed of a jump
    float jumpinterval = 1.5f;
    float nextjump = 1.2f;
    float hitpoints = 100.0f;
    float PlayerTotalHealth = 100.0f;
    float stepinterval = 0.0f;
    float nextstep = 0.5f;
    float gravity = 20.0f;
    float speed = 4.0f;
    float runspeed = 8.0f;
    float dampTime = 2.0f;
    std::vector<std::string> footSounds;
    std::vector<std::string> Jumpsounds;
    std::vector<std::string> Hurtsounds;
    engine::Vec3 forward{0.0f, 0.0f, 1.0f};
    engine::Vec3 right{1.0f, 0.0f, 0.0f};
    engine::Vec3 moveDirection{0.0f};
    engine::Ref<engine::GameObject> weaponRoot;  // its controller takes "grounded", "speed" and "jump"
    bool canrun = true;  // written by the rifle in hand: false while aiming
    bool isenabled = true;
    engine::Ref<engine::AudioSource> myAudioSource;  // footsteps
    engine::Ref<engine::AudioSource> Hurtsoundsource;  // hurt and landing sounds
    bool mb_AutoMove = false;
    engine::Ref<Virtualjoystick> _Joystickinput;
    bool Finalbulletnow = false;  // the final-bullet sequence has started; the player's shots no longer resolve
    bool IsDead = false;
    engine::Ref<engine::GameObject> Lookobj;  // where enemies aim
    engine::Ref<engine::Animator> Playercamanim;  // the camera rig: "Normalmode", "Crouchmode", "Shake"
    engine::Ref<UIcontrol> _UIcontrolref;
    std::vector<engine::Ref<engine::GameObject>> AssaultGuns;
    std::vector<engine::Ref<engine::GameObject>> SniperGuns;
    engine::Ref<engine::GameObject> MapCamera;
    engine::Ref<engine::GameObject> Mapset;
    std::vector<int32_t> AssaultGunDamagevalues;
    std::vector<int32_t> SniperGunDamagevalues;
    int32_t Assignweapondamagevalue = 0;  // damage value of the gun in hand
    engine::Ref<engine::GameObject> SnowEffect;
    engine::Vec3 Initialpos{0.0f};
    engine::Vec3 targetDirection{0.0f};
    engine::Ref<engine::CharacterController> controller;
    float hor = 0.0f;
    float ver = 0.0f;
    float _walkspeed = 6.0f;
    engine::Ref<engine::GameObject> Finalset;  // the final-bullet rig
    int32_t AssaultGunIndex = -1;  // the gun in hand of each type; -1 for the type not in hand
    int32_t SniperGunIndex = -1;

    static constexpr int32_t kMaxHealth = 120;
    static constexpr float kSlowSpeed = 6.0f;  // aiming, shooting or crouching
    static constexpr float kBloodThreshold = 30.0f;
    static constexpr int32_t kSoloDeathsBeforeFail = 5;
    static constexpr float kCrouchDrop = 0.6f;  // how far crouching lowers the eye
    static constexpr float kCrouchViewRate = 2.5f;  // units per second the eye moves down or up

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

    void Storepos();
    void DamagePlayer(float damage);
    void ChangeGun();
    void HidePlayerControls();
    void EnablePlayerControls();
    void Enablefinalbulletnow();

    static void registerType();

private:
    engine::Animator* bodyAnimator() const;
    void selectStartGun();
    void turnReference();
    void readJoystick();
    void move(float dt);
    void autoWalk(float dt);
    void footstep();
    void followCrouch(float dt);
    void jumpOrLand(engine::Animator* animator, float now);
    void die();
    void showHealth() const;
    int32_t nextUnlockedGun(int32_t type, int32_t from) const;

    float standingEye_ = 0.0f;  // the camera rig's local height when standing, taken on the first frame
    void takeGun(int32_t type, int32_t index);
    void refreshAmmoOf(int32_t type, engine::GameObject& model);
};

/// Pins the arms' hands to the rifle's grips in the inverse-kinematics pass and turns chest and head by `offset`.
class Ikweight : public engine::Component {
public:
    engine::Ref<engine::Animator> Anim;
    int32_t Spine = -1;  // the chest bone, found on the first frame
    engine::Ref<engine::GameObject> righhandpos;
    engine::Ref<engine::GameObject> Lefthandpos;
    engine::Vec3 offset{0.0f};  // Euler degrees

    void start() override;
    void onAnimatorIK(int layer) override;

    static void registerType();
};

}  // namespace game
