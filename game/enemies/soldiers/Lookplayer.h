#pragma once
// Keeps an object (a soldier's floating name label) turned toward the player, after everything else has moved
// this frame: it takes the pitch and heading of the look toward the player and keeps its own roll.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Lookplayer final : public engine::Component {
public:
    engine::Ref<engine::GameObject> Playerobj;  // none: the player of the level, when there is one
    engine::Vec3 Lookdir{0.0f};
    engine::Vec3 Lookangles{0.0f};

    void lateUpdate() override;

    static void registerType();
};

}  // namespace game
