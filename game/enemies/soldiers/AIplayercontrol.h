#pragma once
// The scripted enemy soldier of the career maps. It idles and strolls round where it was placed until gunfire, a
// dead comrade in front of it or a trigger zone alerts it; from then on it shoots at the player from where it
// stands, runs to its hide point to crouch, and shoots again, until a hit brings its health below 1. Its own fire
// is for show: it turns toward the player, plays the shooting clip and shows the muzzle flash, and never hurts.
//
// Its death counts one kill through the level's counters. The kill that meets the level's target hands the body
// to the final-bullet camera (the player's Enablefinalbulletnow, with this soldier as the bullet's target);
// any other death (and any death once the level has failed) drops it as a ragdoll with a push away from the player.
// However often the body is hit afterwards, it counts once.
//
// The trigger names it sets on its animator ("Idle1", "Walk", "Run", "Shoot1", "Sit", ...) are the ones its
// clip set listens for. The Space key turns every soldier to shoot, but only with the debug keys on.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
enum class AvatarIKGoal : uint8_t;
class Animator;
class NavAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class playercontroller;

enum class AIplayerstate : int32_t { Idle = 0, Walk = 1, Run = 2, Shoot = 3, Dead = 4, ShootingIdle = 5, Hide = 6 };

class AIplayercontrol final : public engine::Component {
public:
    static constexpr int kEnemyLayer = 10;
    static constexpr int kMaxHidepoints = 3;
    static constexpr float kArrived = 0.5f;         // a destination this near counts as reached
    static constexpr float kHideRunSpeed = 10.0f;
    static constexpr float kAlertRadius = 50.0f;
    static constexpr float kComradeCheckReach = 5.0f;
    static constexpr int32_t kBodyHitDamage = 10;   // whatever the rifle

    AIplayerstate Currentstate = AIplayerstate::Idle;
    engine::Ref<engine::NavAgent> Currentagent;
    engine::Ref<engine::Animator> Currentanim;
    float walkspeed = 2.0f;
    float runspeed = 4.0f;
    bool Iswalkable = false;
    std::vector<engine::Ref<engine::Rigidbody>> Allragdollobjects;
    int32_t Healthvalue = 100;
    int32_t Initialhealth = 0;
    engine::Vec3 initialpos{0.0f};
    bool IsDead = false;
    engine::Ref<engine::GameObject> Hidepointcontainer;
    std::vector<engine::Vec3> Hidepoints;  // at most the first three children of the container
    engine::Ref<engine::GameObject> Shootparticles;
    engine::Ref<engine::GameObject> CheckAIplayerstatus;
    float Idletime = 3.0f;
    float Shoottime = 8.0f;
    const float Shootidletime = 2.0f;
    const float Hidetime = 3.0f;
    float Idletimervalue = 0.0f;
    float Shoottimervalue = 0.0f;
    float Shootidletimervalue = 0.0f;
    float Hidetimervalue = 0.0f;
    bool Isshooting = false;
    bool IsAttacked = false;
    bool Issit = false;
    int32_t shootingtype = 1;  // 1 standing fire, 2 crouched fire
    bool Shootnow = false;
    engine::Ref<playercontroller> Mainplayerobj;
    engine::Ref<engine::GameObject> Gunobj;
    engine::Ref<engine::GameObject> Normalpositionobj;
    engine::Ref<engine::GameObject> Aimpositionobj;
    engine::Ref<engine::GameObject> righhandpos;
    engine::Ref<engine::GameObject> Lefthandpos;
    engine::Vec3 offset{0.0f};  // extra local rotation of chest and head, Euler degrees
    engine::Vec3 Newdir{0.0f};
    engine::Vec3 rot{0.0f};

    // --- messages and animation events by name ---
    void CheckHealth();
    void CheckHeadShot();
    void Alertplayernow();
    void Enablesitnow() { Issit = true; }
    void Enableshootnow() { Shootnow = true; }
    void DisableShootnow() { Shootnow = false; }
    void CheckAIplayerstatusfunc();
    void ChangeNormalposition();
    void ChangeAimposition();
    void Deadactionnow();

    /// Every living soldier of the world turns to shoot (the debug key's action; also a console call).
    static void Shootallnow();

    void start() override;
    void update() override;
    void onAnimatorIK(int layer) override;
    void onEnable() override;
    void onDisable() override;

    static void registerType();

private:
    void updateIdle(float dt);
    void updateWalk();
    void updateRun();
    void updateShoot(float dt);
    void updateShootingIdle(float dt);
    void updateHide(float dt);
    void beginHide();
    void turnToShoot();
    void shootNow();
    void die(bool headShot);
    void setTrigger(const std::string& name);
    void setAgentSpeed(float speed);
    void setMuzzle(bool on);
    void newStrollTarget();
    engine::NavAgent* usableAgent() const;
    float remainingDistance() const;
    void placeGun(const engine::GameObject* pose);
    void lookAtPlayer(engine::Animator& animator);
    static void pinHand(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::GameObject* target);

    engine::Vec3 hideSpot_{0.0f};  // where it runs to hide: its first hide point, or where it stood
    bool hideReachable_ = true;
    bool strollRefused_ = false;   // the last stroll point had no walkable ground within reach
    bool hideLogged_ = false;
    bool aimLogged_ = false;
};

}  // namespace game
