#pragma once
// The menu's 3D backdrop piece (the soldier on his stand): turns slowly about the vertical, whatever page is up.

#include "engine/core/Component.h"

namespace game {

class MenuBackdrop : public engine::Component {
public:
    float DegreesPerSecond = 12.0f;

    void update() override;

    static void registerType();
};

}  // namespace game
