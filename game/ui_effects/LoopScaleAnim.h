#pragma once
// Makes an element pulse from its first frame: it swells to (_xx, _yy) and eases back to its own size, looping.

#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"

namespace game {

class LoopScaleAnim : public engine::Component {
public:
    float _xx = 1.1f;
    float _yy = 1.1f;
    float _time = 0.5f;
    float _delay = 0.0f;
    std::string _easetype = "linear";
    engine::LoopType _looptype = engine::LoopType::PingPong;

    void start() override;

    static void registerType();
};

}  // namespace game
