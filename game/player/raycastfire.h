#pragma once
// The shot component at the rifle's firing point.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class raycastfire : public engine::Component {
public:
    static engine::Ref<raycastfire> _instance;
    static bool IsShooting;  // the player fired within the last 1.5 s

    static void registerType();
};

}  // namespace game
