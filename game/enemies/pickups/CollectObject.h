#pragma once
// Something the player picks up by walking to it: a medical kit, ammunition, cash, a rifle dropped by a dead
// enemy, the bomb to defuse or the hostage to free. It is collected once, when the player comes within 4 units
// or touches its trigger volume; every kind but the bomb and the hostage then leaves the level.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class LevelTargetController;

class CollectObject : public engine::Component {
public:
    enum class CollectlableObject : int32_t { Health = 0, Ammo = 1, Cash = 2, Gun = 3, Bomb = 4, Civilion = 5, none = 6 };

    static constexpr float kReach = 4.0f;  // the player collects from closer than this
    static constexpr int32_t kAmmoRounds = 20;
    static constexpr int32_t kCashCoins = 100;
    static constexpr float kBannerTime = 2.0f;  // the objective banner stays this long

    CollectlableObject _collectObejct = CollectlableObject::none;
    engine::Ref<engine::GameObject> player;  // the player; found on the first frame when not set
    bool IsObjectCollected = false;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Collects the pick-up unless it has been already.
    void Collect();

    static void registerType();

private:
    void collectHealth();
    void collectAmmo();
    void collectGun();
    void collectObjective(bool LevelTargetController::*goal, const char* banner);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::CollectObject::CollectlableObject> {
    static const EnumInfo& info();
};
