#pragma once
// The look-sensitivity slider; Sensitivityvalue is the step (0 to 10) the aim camera uses. The slider shows the
// saved step when it appears and saves a new one, rounded up to a whole step, when it is moved.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

namespace game {

class Checkslidervalue : public engine::Component {
public:
    static constexpr int32_t kMaxStep = 10;  // the aim camera's table has eleven steps

    static int32_t Sensitivityvalue;

    engine::Ref<engine::Slider> Slidervalue;

    void awake() override;
    void onEnable() override;
    void CheckSlidervaluefunc();

    /// The saved step, 0..10 (a damaged value reads as the nearest step).
    static int32_t SavedStep();

    static void registerType();
};

}  // namespace game
