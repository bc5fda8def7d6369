#pragma once
// The Skirmish yard grown to a battle, shared by the headless and the drawn benchmarks: to the yard's three enemy
// spawners and one soldier, 7 more enemy spawners along the far wall (10 enemies), 10 allied agents beside the
// player and 9 more scripted soldiers across the middle (10 soldiers).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/agents/CreateAIplayer.h"

namespace bench {

inline void placeAt(engine::GameObject* o, float x, float z) {
    if (o != nullptr) {
        o->transform().setPosition(engine::Vec3{x, 0.0f, z});
    }
}

inline void growSkirmish(engine::World& world) {
    for (int i = 0; i < 7; ++i) {
        engine::GameObject& o = world.createObject("Extra Spawner " + std::to_string(i));
        o.setActive(false);
        o.transform().setPositionAndRotation(engine::Vec3{-15.0f + 5.0f * static_cast<float>(i), 0.0f, 18.0f},
                                             engine::math::fromEuler({0.0f, 180.0f, 0.0f}));
        auto* spawner = o.addComponent<game::CreateAIplayer>();
        spawner->Currentplayertype =
            i % 2 == 0 ? game::CreateAIplayer::AItype::Tacticalplayer : game::CreateAIplayer::AItype::Followplayer;
        o.setActive(true);
    }
    engine::SceneManager& scenes = *world.system<engine::SceneManager>();
    for (int i = 0; i < 10; ++i) {
        placeAt(scenes.instantiatePrefab("AICharacter2"), -13.5f + 3.0f * static_cast<float>(i), -13.0f);
    }
    for (int i = 0; i < 9; ++i) {
        placeAt(scenes.instantiatePrefab("SoldierScripted"), -16.0f + 4.0f * static_cast<float>(i), 4.0f);
    }
}

}  // namespace bench
