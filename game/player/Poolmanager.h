#pragma once
// The scene's pool of effect objects (bullets, sparks, explosions), one pool per effect type, so that sustained
// fire reuses objects instead of making new ones.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class Poolmanager : public engine::Component {
public:
    enum class EffectType : int32_t {
        Riflebullets,
        shotgn,
        smg,
        sniper,
        dualbullet,
        dulabullet2,
        Laserbullet,
        sixbullet,
        Machinebullet,
        granade1,
        granade2,
        Missile,
        muzzleeffect,
        hiteffect,
        bothiteffect,
        Explosion1,
        Explosion2,
        MissileMissefect,
        Grenade_mobile,
        Rocket_mobile,
    };
    static constexpr int32_t kEffectTypeCount = 20;

    /// One effect type's pool.
    struct TypeofBullets {
        std::string Objecttoinstantiate;  // the effect's template
        int32_t Maximumvalue = 10;  // copies made before reuse begins
        std::vector<engine::Ref<engine::GameObject>> Objectpool;
    };

    static engine::Ref<Poolmanager> Obj;

    std::array<TypeofBullets, kEffectTypeCount> Allbulletobjects;  // by effect type
    int32_t CurrentEffectType = 0;  // the type asked for last

    void awake() override { Obj = this; }

    /// Remembers the type asked for and returns it as a pool index.
    int32_t GetEffectIndex(EffectType type);
    /// An active effect object of the type at `index`: a new copy while the pool is below its maximum, else the
    /// first idle one; null when every one is in use, the index is out of range or the type has no template.
    /// Callers place it themselves.
    engine::GameObject* GetPoolobject(int32_t index);

    static void registerType();

private:
    engine::Ref<engine::GameObject> poolObjectRef(int32_t index) { return GetPoolobject(index); }
};

}  // namespace game

template <>
struct engine::EnumTraits<game::Poolmanager::EffectType> {
    static const EnumInfo& info();
};
