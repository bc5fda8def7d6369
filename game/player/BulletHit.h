#pragma once
// A score plate of a bonus board: each hit pays its coins and may send the board moving.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class BulletHit : public engine::Component {
public:
    int32_t Score = 0;  // coins per hit
    // The object carrying the plate's BoxMover, when the board moves after a hit; its MoveParent is called by name.
    engine::Ref<engine::GameObject> _boxmover;

    void OnBulletHit();

    static void registerType();
};

}  // namespace game
