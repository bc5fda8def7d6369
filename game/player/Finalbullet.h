#pragma once
// The final-bullet camera rig (the player's Finalset). Activating it replays the kill that met the level's
// target: a bullet leaves the rifle, speeds up towards the last enemy with a narrow follow camera that widens as
// it goes, strikes the enemy with a push and the camera settles on the body. Then the level completes, or, with
// the bomb or hostage still waiting, the player's controls come back with the goal's banner. The statics hold
// the kill it replays.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Rigidbody;
}  // namespace engine

namespace game {

class Finalbullet : public engine::Component {
public:
    static engine::Ref<engine::GameObject> Hitobj;  // object last hit by the player's shot
    static engine::Vec3 Finalcharacterpos;  // world position of the target
    static engine::Vec3 Finalcampos;  // local position of the shot component at the hit
    static engine::Vec3 Finalcamrot;  // local Euler angles of the shot component at the hit
    static bool IsFinalBullet;  // a final bullet has been fired in this level; the HUD clears it

    engine::Ref<engine::Rigidbody> Bulletobj;  // the flying bullet
    engine::Ref<engine::Camera> Maincamera;
    engine::Ref<engine::Camera> Weaponcamera;
    engine::Ref<engine::Camera> Followcamera;  // the cinematic camera
    engine::Ref<engine::GameObject> Bullettransform;  // the visible bullet: spins, hidden on impact
    std::vector<engine::Ref<engine::Animator>> Allanimators;  // [0]: the player's arms, shrunk meanwhile
    std::vector<engine::Ref<engine::GameObject>> Allweapons;  // rifle models of the rig by gun index
    bool Lookcharacternow = false;  // struck: the camera looks at the body
    bool Movenow = false;  // flying
    float speed = 0.5f;  // units per second
    float distance = 0.0f;  // from the player to the target at the start
    std::vector<std::string> Clips;  // [0] launch, [1] impact
    engine::Ref<engine::AudioSource> Source;
    engine::Vec3 hit{0.0f, 0.0f, 0.0f};  // where the probe ray last hit
    engine::Ref<engine::GameObject> Characterobj;  // the struck object
    engine::Vec3 currentdir{0.0f, 0.0f, 1.0f};  // from the bullet towards Hitobj

    static constexpr float kSpeedStep = 0.5f;  // per physics step
    static constexpr float kStartFieldOfView = 15.0f;
    static constexpr float kFieldOfViewStep = 0.5f;
    static constexpr float kWidestFieldOfView = 80.0f;
    static constexpr float kSpinDegrees = 50.0f;  // per physics step, about the bullet's own z axis
    static constexpr float kProbeLength = 0.5f;
    static constexpr float kPushForce = 50.0f;
    static constexpr float kLaunchDelay = 0.15f;
    static constexpr float kOvershoot = 10.0f;  // past the target this far, the bullet strikes it where it is
    static constexpr float kLongestFlight = 10.0f;  // seconds
    static constexpr float kLevelCompleteDelay = 3.0f;
    static constexpr float kControlsDelay = 2.0f;
    static constexpr float kBannerTime = 3.0f;

    void onEnable() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;

    void Enablemovenow();
    void CheckLevelFinish();
    void ResetControls();
    void Enabletimescalenow();
    void Enablefinalbullet();

    static void registerType();

private:
    void launch();
    void fly();
    void steer();
    /// The bullet meets `struck` at `point`: the push and the death, the effect, then the level's decision.
    void strike(engine::GameObject& struck, const engine::Vec3& point);
    /// A bullet that has passed its target, or flown too long, strikes it where it is.
    void strikeOverdue();
    void showRifle(bool shown);
    engine::GameObject* arms() const;

    float flightTime_ = 0.0f;
    float closest_ = 0.0f;  // the nearest the bullet has come to its target
};

}  // namespace game
