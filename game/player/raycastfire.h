#pragma once
// The shot component at the rifle's firing point. A shot is an instant ray along the aiming camera's line (along
// its own forward axis when it has no camera); what it hits decides the outcome by layer, tag and name (scripted
// soldiers and helicopters on layer 10 are told by message, squad-AI hit boxes take damage, civilians are hurt,
// balloons and bonus plates pay coins, scenery shows a pooled mark). Every frame a second ray from the main camera colours the crosshair and drives the automatic fire.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class UIcontrol;
class playercontroller;

/// What a ray last hit, kept across frames through a weak reference.
struct RayHitRecord {
    engine::Ref<engine::GameObject> gameObject;
    engine::Vec3 point{0.0f};
    engine::Vec3 normal{0.0f};
    float distance = 0.0f;
};

class raycastfire : public engine::Component {
public:
    static engine::Ref<raycastfire> _instance;  // the shot component created last
    static bool IsShooting;  // the player fired within the last 1.5 s
    // Game time of the latest shot while IsShooting runs on it, else -1. The flag belongs to the player, not to
    // one rifle: whichever shot component runs clears it 1.5 s after the latest shot, so a rifle put away with
    // its shot component cannot leave it set.
    static float Lastshottime;

    int32_t projectilecount = 1;  // rays per shot, copied from the rifle
    std::string impactnormal;  // scenery mark template
    std::string impactnormalparticle;  // scenery particle template
    std::string BloodPart2;  // blood template, cloned at body hits
    engine::Ref<engine::Camera> Cam;  // the aiming ray's camera
    std::vector<engine::Ref<engine::GameObject>> Allbulletshots;
    std::vector<engine::Ref<engine::GameObject>> Allbulletimpactparticle;
    int32_t Damagevalue = 10;  // the gun's damage value, read from the player on the first frame
    engine::Ref<UIcontrol> _UIcontrolref;
    engine::Ref<playercontroller> _playercontrollerref;
    int32_t _layermask = static_cast<int32_t>(~(1u << 9));  // both rays see every layer but 9
    float timeval = 0.0f;
    float Maxtimeval = 0.0f;
    RayHitRecord hit;  // last hit of the shot ray
    RayHitRecord Updatehit;  // last hit of the aiming ray

    static constexpr int kImpactPoolSize = 10;
    static constexpr float kRange = 1000.0f;
    static constexpr float kShootingFlagSeconds = 1.5f;
    static constexpr float kHitForce = 50.0f;
    static constexpr int kIgnoredLayer = 9;
    static constexpr int kEnemyLayer = 10;

    void awake() override { _instance = this; }
    void start() override;
    void update() override;

    /// Answers the message "fire": `projectilecount` rays, then the shooting flag for 1.5 s.
    void fire();
    void firebullet();
    engine::GameObject* Poolimpactobjs();
    engine::GameObject* Poolimpactparticles();
    /// Hands a visible bullet to the sniper rifle in hand.
    void BulletFired(engine::Vec3 targetPosition);

    static void registerType();

private:
    void fillPool(std::vector<engine::Ref<engine::GameObject>>& pool, const std::string& prefab);
    void bleed(const RayHitRecord& at) const;
    void hitAgent(engine::GameObject& hitObject);
    void hitCivilianPart(engine::GameObject& hitObject);
    void hitBonusPlate(engine::GameObject& hitObject);
    void hitBalloon(engine::GameObject& hitObject);
    void hitScenery();
    void hurtCivilian(engine::GameObject& root) const;
    void aim();
    void aimAtAgent(engine::GameObject& hitObject);
    void aimElsewhere();
    void runShootingTimer();

    engine::Ref<engine::GameObject> poolImpactRef() { return Poolimpactobjs(); }
    engine::Ref<engine::GameObject> poolParticleRef() { return Poolimpactparticles(); }

    bool timing_ = false;  // this component's shot started the shooting flag's clock
};

}  // namespace game
