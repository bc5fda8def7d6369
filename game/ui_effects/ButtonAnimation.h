#pragma once
// Punches a button's scale on each press: it overshoots by (valueX, valueY) and rings back to its size.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class ButtonAnimation : public engine::Component, public engine::IPointerDownHandler {
public:
    float valueX = 0.1f;
    float valueY = 0.1f;
    float timeValue = 0.5f;
    std::string effectType = "spring";  // kept for the scene files; a punch rings by its own curve

    void onPointerDown(const engine::PointerEventData& event) override;

    static void registerType();
};

}  // namespace game
