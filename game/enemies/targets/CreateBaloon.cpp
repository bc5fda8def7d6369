/*
 * Makes balloons one at a time from a template, each at a spawn point picked at random. start()
 * schedules the first InstanceBaloon by name, so the operation must stay registered under that
 * name. Each balloon's MoveObject gets this spawner as its Parent, and through that link it asks
 * for its successor when it goes.
 */
#include "game/enemies/targets/CreateBaloon.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/common/EffectTemplates.h"
#include "game/enemies/targets/MoveObject.h"

namespace game {

namespace {

constexpr float kFirstBalloonDelay = 1.0f;

}  // namespace

void CreateBaloon::start() { invoke("InstanceBaloon", kFirstBalloonDelay); }

void CreateBaloon::InstanceBaloon() {
    // Missing spawn points are dropped before the draw, so each one left has a place in the range
    // and a gap in BaloonPosi cannot be picked.
    std::vector<engine::GameObject*> points;
    for (const auto& point : BaloonPosi) {
        if (point) {
            points.push_back(point.get());
        }
    }
    if (points.empty()) {
        engine::Log::error("CreateBaloon {}: no spawn point for a balloon", gameObject().name());
        return;
    }
    const engine::GameObject& point = *points[static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(points.size())))];
    engine::GameObject* balloon = cloneTemplate(Baloon, false);  // the template's own rotation
    if (balloon == nullptr) {
        engine::Log::error("CreateBaloon {}: no balloon template \"{}\"", gameObject().name(), Baloon);
        return;
    }
    balloon->transform().setPosition(point.transform().position());
    balloon->transform().setParent(&transform(), true);
    if (MoveObject* mover = balloon->getComponent<MoveObject>()) {
        mover->Parent = this;
    }
    last_ = balloon;
    // Switched on last, once its position, parent and spawner link are set: MoveObject's start()
    // reads the local position to work out its path.
    balloon->setActive(true);
}

void CreateBaloon::registerType() {
    engine::Registry::instance()
        .define<CreateBaloon>("CreateBaloon")
        .field("BaloonPosi", &CreateBaloon::BaloonPosi)
        .field("Baloon", &CreateBaloon::Baloon)
        .op("InstanceBaloon", &CreateBaloon::InstanceBaloon);
}

}  // namespace game
