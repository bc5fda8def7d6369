/*
 * Pointer, focus and enable changes each update a flag, then applyTint derives the graphic's tint
 * from all the flags together; clicks go through press, which alone invokes onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    applyTint();
}

void Button::press() {
    if (interactable_ && isActiveAndEnabled()) {
        onClick.invoke(*this);
    }
}

void Button::setFocused(bool focused) {
    // Without this return, a repeated focus would save the grown scale as the rest scale: 1.0
    // grows to 1.1, then 1.21.
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    Transform& transform = gameObject().transform();
    if (focused) {
        restScale_ = transform.localScale();
        transform.setLocalScale(restScale_ * focusScale);
    } else {
        transform.setLocalScale(restScale_);
    }
    applyTint();
}

void Button::start() {
    if (!targetGraphic) {
        targetGraphic = gameObject().getComponent<Graphic>();
    }
    applyTint();
}

void Button::onDisable() {
    pressed_ = false;
    setFocused(false);
    // Needed when the button was not focused: setFocused then returns early, leaving the pressed
    // tint.
    applyTint();
}

void Button::onPointerDown(const PointerEventData& event) {
    if (event.button != PointerButton::Left || !interactable_) {
        return;
    }
    pressed_ = true;
    applyTint();
}

void Button::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    applyTint();
}

void Button::onPointerClick(const PointerEventData& event) {
    if (event.button == PointerButton::Left) {
        press();
    }
}

void Button::applyTint() {
    if (Graphic* g = targetGraphic.get()) {
        // The first match wins: disabled, then pressed, then focused.
        g->tint = !interactable_ ? disabledColor : pressed_ ? pressedColor : focused_ ? highlightedColor : normalColor;
    }
}

}  // namespace engine
