#pragma once
// A button: a click on it (or its "Press" operation) runs onClick, unless it is not interactable. While pressed,
// while focused (by the keyboard, a gamepad or the mouse over it) and while not interactable, it tints its target
// graphic, which is its own graphic unless the scene names another.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Component, public IPointerDownHandler, public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color highlightedColor{1.0f, 0.9f, 0.6f, 1.0f};
    /// How much larger the button stands while focused, so the focus reads at a glance.
    float focusScale = 1.1f;
    /// The back key (Escape, a gamepad's B) presses this button when it is the top-most such button shown on a
    /// canvas with navigation.
    bool backKey = false;
    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool pressed() const { return pressed_; }
    bool focused() const { return focused_; }
    void setFocused(bool focused);

    /// Runs onClick as a click would; nothing when not interactable.
    void press();

    void start() override;
    void onDisable() override;
    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onPointerClick(const PointerEventData& event) override;

private:
    void applyTint();
    bool interactable_ = true;
    bool pressed_ = false;
    bool focused_ = false;
    Vec3 restScale_{1.0f};  // the scale the focus grew the button from
};

}  // namespace engine
