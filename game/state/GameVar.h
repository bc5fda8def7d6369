#pragma once
// Chooses how the older look camera is steered: by touch on phones, by the mouse on a desktop. Test builds of a
// scene force touch so that the phone controls can be tried on a desktop.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameVar : public engine::Component {
public:
    static constexpr int32_t kMouseControls = 1;
    static constexpr int32_t kTouchControls = 3;

    static engine::Ref<GameVar> myScript;
    static int32_t GameControlles;  // 1 mouse, 3 touch

    bool Is_Test = false;

    void awake() override;
    void start() override;

    static void registerType();
};

}  // namespace game
