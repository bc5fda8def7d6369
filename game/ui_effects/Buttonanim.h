#pragma once
// Pops a button in from nothing to its size, overshooting a little, each time it is shown; hidden, it is put
// back at its plain size.

#include "engine/core/Component.h"

namespace game {

class Buttonanim : public engine::Component {
public:
    float delayvalue = 0.0f;  // seconds before the pop

    void onEnable() override;
    void onDisable() override;

    static void registerType();
};

}  // namespace game
