/*
 * Keeps one whole-number setting in step between the saved store, a slider and a static copy that
 * other code can read. The listener is attached once in awake, while onEnable reloads the setting
 * at each appearance; a move of the slider is saved and then read back through SavedStep, so the
 * static copy stays in range.
 */
#include "game/menu/Checkslidervalue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/Slider.h"
#include "game/menu/missions/Upgradepage.h"
#include "game/state/SavedData.h"

namespace game {

int32_t Checkslidervalue::Sensitivityvalue = 0;

int32_t Checkslidervalue::SavedStep() {
    return std::clamp(saved::getInt(Upgradepage::Sensitivityvalue), 0, kMaxStep);
}

void Checkslidervalue::awake() {
    Sensitivityvalue = SavedStep();
    if (engine::Slider* slider = Slidervalue.get()) {
        const engine::Ref<Checkslidervalue> self(this);
        // The slider may outlive this component, so the listener checks its reference before
        // calling.
        slider->onValueChanged.addListener([self](float) {
            if (self) {
                self->CheckSlidervaluefunc();
            }
        });
    }
}

void Checkslidervalue::onEnable() {
    Sensitivityvalue = SavedStep();
    if (engine::Slider* slider = Slidervalue.get()) {
        // Set silently, or drawing the saved step would count as a move and save again.
        slider->setValueWithoutNotify(static_cast<float>(Sensitivityvalue));
    }
}

void Checkslidervalue::CheckSlidervaluefunc() {
    const engine::Slider* slider = Slidervalue.get();
    if (slider == nullptr || !std::isfinite(slider->value())) {
        return;
    }
    // 3.2 becomes 4, and 12.5 becomes 13, then 10.
    const float step = std::clamp(std::ceil(slider->value()), 0.0f, static_cast<float>(kMaxStep));
    saved::setInt(Upgradepage::Sensitivityvalue, static_cast<int32_t>(step));
    Sensitivityvalue = SavedStep();
}

void Checkslidervalue::registerType() {
    engine::Registry::instance()
        .define<Checkslidervalue>("Checkslidervalue")
        .field("Slidervalue", &Checkslidervalue::Slidervalue)
        .op("CheckSlidervaluefunc", &Checkslidervalue::CheckSlidervaluefunc)
        .staticField("Sensitivityvalue", &Sensitivityvalue);
}

}  // namespace game
