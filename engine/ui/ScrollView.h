#pragma once
// A minimal scroll view: a content rectangle larger than the view slides inside it, its place given by a slider
// used as the scroll bar (the slider's start shows the content's start, its end the content's end). The player
// drags the view with a finger or the mouse, turns the mouse wheel over it, or presses Page Up / Page Down,
// Home and End while it is shown; each moves the scroll bar, which moves the content. A button inside the content
// that takes the keyboard or gamepad focus is scrolled into view once, as the focus arrives (a later drag or wheel
// is not pulled back to it).
//
// The content is anchored to the view's left edge (horizontal) or top edge (vertical) with its pivot on that
// edge; the view places it by its anchoredPosition after every frame's updates. Without a scroll bar the view
// keeps the place itself.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider;

class ScrollView final : public Component, public IDragHandler {
public:
    Ref<RectTransform> content;
    Ref<Slider> scrollbar;
    bool horizontal = true;
    float wheelStep = 0.1f;  // fraction of the whole length per wheel notch
    float keyStep = 0.25f;   // fraction per Page Up / Page Down

    /// The place shown, 0 (the content's start) to 1 (its end).
    float normalizedPosition() const;
    void setNormalizedPosition(float fraction);
    /// How far the content can move, in canvas units (0 when it fits in the view).
    float scrollLength() const;

    void update() override;
    void lateUpdate() override;
    void onDrag(const PointerEventData& event) override;

private:
    void placeContent();
    /// The scroll that brings a newly focused element inside the content into view; 0 when the focus has not
    /// moved or lies elsewhere.
    float followFocus();
    float pixelsPerUnit() const;
    bool pointerOver(Vec2 screenPoint) const;
    float position_ = 0.0f;
    Ref<GameObject> lastFocus_;
};

}  // namespace engine
