/*
 * Hands out reusable effect objects from twenty separate pools, indexed by effect type. A caller
 * turns a type into an index with GetEffectIndex() and passes it to GetPoolobject(), which clones
 * the template until the pool is full and from then on wakes inactive copies. Nothing here takes
 * an object back: it becomes available again once it is deactivated. Registration presents the
 * array of pools as two parallel lists, one of templates and one of maximum counts.
 */
#include "game/player/Poolmanager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/common/EffectTemplates.h"

// These numbers are also indices into Allbulletobjects, so a new type needs the same position here
// and in the enum, and a higher kEffectTypeCount.
const engine::EnumInfo& engine::EnumTraits<game::Poolmanager::EffectType>::info() {
    static const EnumInfo types{"EffectType",
                                {{"Riflebullets", 0},     {"shotgn", 1},         {"smg", 2},
                                 {"sniper", 3},           {"dualbullet", 4},     {"dulabullet2", 5},
                                 {"Laserbullet", 6},      {"sixbullet", 7},      {"Machinebullet", 8},
                                 {"granade1", 9},         {"granade2", 10},      {"Missile", 11},
                                 {"muzzleeffect", 12},    {"hiteffect", 13},     {"bothiteffect", 14},
                                 {"Explosion1", 15},      {"Explosion2", 16},    {"MissileMissefect", 17},
                                 {"Grenade_mobile", 18},  {"Rocket_mobile", 19}}};
    return types;
}

namespace game {

engine::Ref<Poolmanager> Poolmanager::Obj;

int32_t Poolmanager::GetEffectIndex(EffectType type) {
    CurrentEffectType = static_cast<int32_t>(type);
    return CurrentEffectType;
}

engine::GameObject* Poolmanager::GetPoolobject(int32_t index) {
    if (index < 0 || index >= kEffectTypeCount) {
        return nullptr;
    }
    TypeofBullets& entry = Allbulletobjects[static_cast<size_t>(index)];
    // Destroyed copies must go before the size is compared, or they would hold places in the pool
    // and keep replacements from being made.
    pruneDestroyed(entry.Objectpool);
    // Growth comes before reuse, even when idle copies exist: with a maximum of 10, the first ten
    // successful calls each clone, and the eleventh looks for an inactive copy. A failed clone is
    // not stored, so it takes up no place.
    if (static_cast<int32_t>(entry.Objectpool.size()) < entry.Maximumvalue) {
        engine::GameObject* copy = cloneTemplate(entry.Objecttoinstantiate, true);
        if (copy != nullptr) {
            entry.Objectpool.emplace_back(copy);
        }
        return copy;
    }
    engine::GameObject* idle = firstInactive(entry.Objectpool);
    if (idle != nullptr) {
        idle->setActive(true);
    }
    return idle;
}

namespace {

// Scene files give the pools as two lists by effect type: the templates and their maximum counts. A list may be
// shorter than the twenty types; the types after it keep their settings.
std::vector<std::string> templatesOf(const Poolmanager& pools) {
    std::vector<std::string> out;
    for (const auto& entry : pools.Allbulletobjects) {
        out.push_back(entry.Objecttoinstantiate);
    }
    return out;
}

std::vector<int32_t> maximaOf(const Poolmanager& pools) {
    std::vector<int32_t> out;
    for (const auto& entry : pools.Allbulletobjects) {
        out.push_back(entry.Maximumvalue);
    }
    return out;
}

template <class V>
engine::FieldInfo listField(std::string name, std::vector<V> (*get)(const Poolmanager&),
                            void (*put)(Poolmanager::TypeofBullets&, const V&)) {
    using Traits = engine::Traits<std::vector<V>>;
    return engine::FieldInfo{
        std::move(name), Traits::desc(),
        [get](const engine::Component& self) { return Traits::to(get(static_cast<const Poolmanager&>(self))); },
        [put](engine::Component& self, const engine::Value& value) {
            std::vector<V> list;
            // The whole list is read and checked before the first write, so a refused value leaves
            // the pools unchanged. A list of 3 sets types 0 to 2; a list of 21 is refused.
            if (!Traits::from(value, list) || list.size() > Poolmanager::kEffectTypeCount) {
                return false;
            }
            auto& pools = static_cast<Poolmanager&>(self);
            // Only the setting changes: copies already in a pool stay, even if they came from
            // another template or exceed a lowered maximum.
            for (size_t i = 0; i < list.size(); ++i) {
                put(pools.Allbulletobjects[i], list[i]);
            }
            return true;
        }};
}

}  // namespace

void Poolmanager::registerType() {
    auto builder = engine::Registry::instance()
                       .define<Poolmanager>("Poolmanager")
                       .field("CurrentEffectType", &Poolmanager::CurrentEffectType)
                       .op("GetEffectIndex", &Poolmanager::GetEffectIndex)
                       .op("GetPoolobject", &Poolmanager::poolObjectRef)
                       .staticField("Obj", &Obj);
    // These two fields are added by hand because their values are spread over the array's entries,
    // with no single member to point to.
    auto& fields = builder.info().fields;
    fields.push_back(listField<std::string>("Allbulletobjects", templatesOf,
                                            [](TypeofBullets& e, const std::string& v) { e.Objecttoinstantiate = v; }));
    fields.push_back(listField<int32_t>("Maximumvalue", maximaOf,
                                        [](TypeofBullets& e, const int32_t& v) { e.Maximumvalue = v; }));
}

}  // namespace game
