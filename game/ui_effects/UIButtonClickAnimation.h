#pragma once
// Gives a button a press: it shrinks to 75 % and grows back while held, bounces back to its size when released,
// and is put back at its size when hidden mid-press.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class UIButtonClickAnimation : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
public:
    engine::Vec3 scalevalues{1.0f};  // the button's own size, taken when shown

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

    static void registerType();
};

}  // namespace game
