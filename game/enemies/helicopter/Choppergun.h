#pragma once
// The gunship: it cruises between hidden way-points until the player shoots it, then closes in to hover 50 units
// off the player on every axis and strafes in bursts with reload pauses between them. It smokes from half its
// health, burns from a quarter, and at none it explodes and falls; the wreck stays where it lands. One gunship
// kill counts toward the level's target like an enemy.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {
struct EnumInfo;
template <class E>
struct EnumTraits;
class Animator;
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace game {

class playercontroller;
class Poolmanager;

enum class Chopperstatus : int32_t { Patrol = 0, Shoot = 1, Dead = 2, Refillmode = 3 };

class Choppergun : public engine::Component {
public:
    Chopperstatus _state = Chopperstatus::Patrol;
    int32_t Health = 100;  // the spawner gives its own
    int32_t Reducehealth = 5;  // lost per hit
    int32_t Initialhealth = 100;  // Health on the first frame: the smoke and fire thresholds
    float Shootiterationtime = 0.5f;  // seconds between the shots of a burst
    float Shoottimer = 3.0f;  // length of a burst
    float Checkshoottimer = 0.0f;
    float Reloadtime = 2.0f;  // length of a reload pause
    float checkreloadtime = 0.0f;
    bool Isdead = false;
    bool Isshooting = false;  // attacking: set by the first hit
    engine::Ref<engine::GameObject> Movepointscontainer;  // its children are the way-points
    std::vector<engine::Ref<engine::GameObject>> _Allpoints;
    engine::Ref<engine::GameObject> Movepos;  // the way-point flown to
    std::vector<engine::Ref<engine::GameObject>> _Guneffects;  // muzzle points on the airframe
    std::vector<engine::Ref<engine::GameObject>> _Shootparticles;  // muzzle flashes, on while a burst lasts
    engine::Ref<engine::GameObject> _Shootdirectonobj;  // the point shots are cast from, outside the hull
    engine::Ref<engine::GameObject> _Lookset1;  // the gun and the gunner's turret: track the player in an attack
    engine::Ref<engine::GameObject> _Lookset2;
    engine::Ref<engine::GameObject> _smokeobj;
    engine::Ref<engine::GameObject> _Fireobj;
    engine::Ref<engine::GameObject> _Explosionobj;
    engine::Ref<engine::Animator> _Thisanimator;  // receives "Fallnow"
    engine::Ref<engine::AudioSource> _Thisaudio;  // the rotor loop, then the crash
    std::vector<std::string> _clips;  // 0 the rotor loop, 1 the crash
    engine::Ref<engine::AudioSource> Gunfiresource;
    engine::Ref<engine::Rigidbody> _Thisrigidbody;
    engine::Ref<engine::GameObject> _playerobj;
    engine::Ref<playercontroller> _Playercontrollerref;
    engine::Ref<Poolmanager> _Poolmanagerref;
    int32_t Layermaskval = -1;  // the shot ray's layers

    static constexpr float kPatrolSpeed = 2.0f;
    static constexpr float kPatrolTurn = 0.15f;
    static constexpr float kCloseIn = 0.5f;
    static constexpr float kYawTurn = 5.0f;
    static constexpr float kTrackTurn = 15.0f;
    static constexpr float kHoverOffset = 50.0f;
    static constexpr float kWaypointInterval = 10.0f;
    static constexpr float kShotRange = 1000.0f;
    static constexpr float kPlayerDamage = 5.0f;
    static constexpr int kBulletEffects = 10;
    static constexpr float kBulletEffectInterval = 0.1f;
    static constexpr float kTracerSpeed = 150.0f;  // metres a second
    static constexpr float kEffectsOffDelay = 5.0f;
    static constexpr float kLevelCompleteDelay = 5.0f;
    static constexpr float kRotorMinDistance = 15.0f;
    static constexpr float kRotorMaxDistance = 20.0f;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    /// Picks a random way-point to fly to; none without way-points (the gunship hovers).
    void Changepoint();
    /// One shot of a burst at the player, and the next one scheduled.
    void Shootraycastnow();
    /// The smoke, fire and explosion go out.
    void Disbaleeffects();
    /// A hit by the player's rifle.
    void CheckHealth();
    /// The testers' attack order: attack now, shot or not.
    void Attacknow();
    /// Every gunship of the level attacks now.
    static void Allattacknow();

    static void registerType();

private:
    void collectWaypoints();
    void startRotorSound();
    void patrol(float dt);
    void shootingStep(float dt);
    void refill(float dt);
    void closeIn(float dt);
    void startAttack();
    void endAttack();
    void showDamage();
    void countKill();
    void crash();
    bool castAtPlayer(const engine::Vec3& origin, const engine::Vec3& direction) const;
    engine::Coroutine bulletEffects();
    void setMuzzles(bool on);
    void setTracking(bool on);
    void stopGunfire();

    engine::CoroutineHandle bulletEffects_{};
};

}  // namespace game

template <>
struct engine::EnumTraits<game::Chopperstatus> {
    static const EnumInfo& info();
};
