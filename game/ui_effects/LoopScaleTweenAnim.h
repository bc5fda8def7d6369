#pragma once
// Makes an element pulse each time it is shown: from its plain size (1, 1, 1) it swells to (_xx, _yy) and back,
// looping, starting afresh after _delay seconds on every showing.

#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"

namespace game {

class LoopScaleTweenAnim : public engine::Component {
public:
    float _xx = 1.1f;
    float _yy = 1.1f;
    float _time = 0.5f;
    float _delay = 0.0f;
    std::string _easetype = "linear";
    engine::LoopType _looptype = engine::LoopType::PingPong;

    void onEnable() override;
    void onDisable() override;
    void StartAnim();

    static void registerType();
};

}  // namespace game
