#pragma once
// Pops an element in from nothing to DefaultScaleValue each time it is shown, or only the first time when
// IsAnimOncePerSceneActive is set.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ScaleTweenAnim : public engine::Component {
public:
    float AnimTime = 0.5f;
    float AnimDelay = 0.0f;
    engine::Vec3 DefaultScaleValue{1.0f};
    std::string tweenType = "spring";
    bool IsAnimOncePerSceneActive = false;
    int Animcount = 0;  // pops played

    void onEnable() override;

    static void registerType();
};

}  // namespace game
