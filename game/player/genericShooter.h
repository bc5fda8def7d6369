#pragma once
// The sniper rifle in the player's hands: slides between hip and aim, drives the main and weapon cameras' fields
// of view, hides the model behind the scope overlay while aiming, counts the clip and the reserve, reloads, paces
// its shots and hands each one to the shot component on `rayfirer` by the message "fire". Beside it, `weaponSway`
// tilts the rifle against fast camera turns and `shell` rattles when an ejected case lands.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/RifleCore.h"

namespace engine {
class Animation;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class genericShooter : public RifleCore {
public:
    static engine::Ref<genericShooter> myScript;  // the rifle created last: the one pick-ups and gun changes address

    std::string fireAnim;  // clips of the rifle's own clip player
    std::string reloadAnim;
    float frame = 0.0f;  // last normalised play position of the reload clip
    float timefire = 0.0f;  // seconds until the next shot is allowed
    bool isBulletMoving = false;  // a visible bullet is in flight
    engine::Ref<engine::GameObject> obj_BullettoFollow;

    static constexpr float kBulletCameraDelay = 0.75f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void reload() override;
    void fire() override;
    void OnShoot() override;
    void CreateBullet(engine::Vec3 targetPosition);
    void SetToMoveCamera();

    static void registerType();

protected:
    void stopAnimation() override;
    void recordPlayPositions() override;
    float weaponFieldRate() const override { return 2.0f; }
    bool modelShownWhile(bool aiming) const override { return aiming ? isBulletMoving : true; }
    void applyCamSwitch(bool state) override;
    void reloadFromReserve() override;
    void pullTrigger(bool shootHeld) override;
    void afterOnstart() override;

private:
    void startReloadTimers(float length, float t0);
    void resumeReload();

    engine::Ref<engine::Animation> animation_;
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
