#pragma once
// The game's rules on an agent's gun: at every shot a ray from the bullet spawn point decides whether the player
// is hit (the damage per shot follows the level), and the visible bullet and muzzle flash come from the level's
// effect pool: the bullet of kind `Bullettypevalue`, carrying `Applydamagevalue`, the gun's team and its shooter.

#include <array>
#include <cstdint>

#include "engine/core/Object.h"
#include "squadai/AgentGun.h"

namespace game {

class AIproperties;

class AIGun : public squadai::AgentGun {
public:
    static constexpr float kPlayerRayLength = 1000.0f;
    static constexpr float kAgentBulletDamage = 5.0f;

    int32_t Bullettypevalue = 0;  // the pooled bullet kind (an effect type of the pool)
    engine::Ref<AIproperties> _AIpropertiesref;  // the agent that owns the gun
    std::array<float, 4> Playerdamageval{0.2f, 0.3f, 0.4f, 0.5f};  // damage to the player per shot, by level band
    bool IsAITeam = true;  // the gun belongs to an enemy-team agent
    float Applydamagevalue = kAgentBulletDamage;  // damage each pooled bullet carries to other agents
    float damageVal = 0.0f;  // damage to the player per shot, chosen on the first frame

    void start() override;

    void onShot(const squadai::ShotInfo& shot) override;
    engine::GameObject* spawnProjectile(const squadai::ShotInfo& shot) override;
    void showMuzzleFlash() override;

    /// The player's damage per shot at career level `level`: below 3 the first band, 3-4 the second, 5-6 the
    /// third, 7 and above the fourth.
    float playerDamageForLevel(int32_t level) const;

    static void registerType();
};

}  // namespace game
