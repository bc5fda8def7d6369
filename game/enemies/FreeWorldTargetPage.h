#pragma once
// The objective page of the free world; its choices last between matches of one run.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FreeWorldTargetPage : public engine::Component {
public:
    static int32_t AIDificulty;  // 0 easy, 1 medium, 2 hard
    static int32_t AITargetVal;  // enemies to fight, 3 to 20

    static void registerType();
};

}  // namespace game
