#pragma once
// Puts its object away a moment after it is shown: impact marks, blood and cartridge cases return to their pools
// this way. It deactivates; it never destroys.

#include "engine/core/Component.h"

namespace game {

class Disableit : public engine::Component {
public:
    float Timedelay = 0.15f;  // seconds shown

    void onEnable() override;
    void onDisable() override;
    void Disableobject();

    static void registerType();
};

}  // namespace game
