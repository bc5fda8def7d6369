#pragma once
// An effect object that removes itself: `deadtime` seconds after its creation (never when it is 0).

#include "engine/core/Component.h"

namespace game {

class FTIE01_DeadTime : public engine::Component {
public:
    float deadtime = 0.0f;  // seconds

    void awake() override;

    static void registerType();
};

}  // namespace game
