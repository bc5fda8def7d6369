/*
 * Carries the agents' requests to the wave runner, the gunship spawner, the level manager and the
 * team battle handler. When the receiver is absent, a command does nothing and a query gives a
 * neutral answer, such as false, a zero vector or no value. Results fetched by name arrive as a
 * Value, whose type is checked before use.
 */
#include "game/enemies/agents/LevelHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/common/ByName.h"
#include "game/enemies/ChallengeWave.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/level/GameManager.h"

namespace game::levelhooks {
namespace {

// Reads the list's length through reflection; a missing field, or one that does not hold a list,
// counts as 0 waves.
int32_t waveTotal(const ChallengeWave& waves) {
    const engine::FieldInfo* field = waves.type().findField("Waves");
    if (field == nullptr) {
        return 0;
    }
    const engine::Value value = field->get(waves);
    const auto* list = value.as<engine::ValueList>();
    return list != nullptr ? static_cast<int32_t>(list->size()) : 0;
}

}  // namespace

bool wavesLeft() {
    const ChallengeWave* waves = ChallengeWave::Obj.get();
    // With three waves, a WaveCount of 2 gives true and 3 gives false. A disabled or inactive
    // runner has none left.
    return waves != nullptr && waves->isActiveAndEnabled() && ChallengeWave::WaveCount < waveTotal(*waves);
}

void activateNewWave() {
    if (ChallengeWave* waves = ChallengeWave::Obj.get()) {
        byname::call(*waves, "ActivateNewWave");
    }
}

bool hasChopperSpawner() { return byname::published("SetChoppersetup.Obj") != nullptr; }

void createChopperNow() {
    if (engine::Component* spawner = byname::published("SetChoppersetup.Obj")) {
        byname::call(*spawner, "CreateChopperNow");
    }
}

void createAIKillBonusGun(engine::GameObject& bone, int delay) {
    if (GameManager* manager = GameManager::_Instance.get()) {
        manager->CreateAIKillBonusGun(&bone, static_cast<float>(delay));
    }
}

void checkTeamstats() {
    if (Teammodehandler* handler = Teammodehandler::Obj.get()) {
        byname::call(*handler, "CheckTeamstats");
    }
}

std::string getRandomname() {
    Teammodehandler* handler = Teammodehandler::Obj.get();
    engine::Value name;
    if (handler != nullptr && handler->callOperation("GetRandomname", {}, &name)) {
        // An empty name is treated like a missing one and falls through to the default.
        if (const auto* text = name.as<std::string>(); text != nullptr && !text->empty()) {
            return *text;
        }
    }
    return "Soldier";
}

engine::Vec3 getRandomSpawnPosition(const engine::Vec3& current) {
    Teammodehandler* handler = Teammodehandler::Obj.get();
    engine::Value point;
    if (handler != nullptr && handler->callOperation("Getrandomspawnpositon", {engine::Value(current)}, &point)) {
        if (const auto* p = point.as<engine::Vec3>()) {
            return *p;
        }
    }
    // AIproperties reads the zero vector as "no point" and respawns the agent where it was
    // created.
    return engine::Vec3{0.0f};
}

std::optional<float> teamDamageToPlayer() {
    const engine::StaticInfo* info = engine::Registry::instance().findStatic("Teammodehandler.Applydamagevaluetoplayer");
    if (info == nullptr) {
        return std::nullopt;
    }
    const engine::Value value = info->get();
    // The static may hold a float or a whole number: an int 7 comes back as 7.0, and any other
    // type as no value.
    if (const auto* f = value.as<float>()) {
        return *f;
    }
    if (const auto* n = value.as<int32_t>()) {
        return static_cast<float>(*n);
    }
    return std::nullopt;
}

}  // namespace game::levelhooks
