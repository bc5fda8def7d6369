/*
 * Keeps the number it was given and derives what is shown from it: value() clamps and rounds on
 * each read, and the anchors of fill and handle follow the normalized value. Presses and drags go
 * through followPointer, which turns a screen point into a fraction of the track and ends in
 * setValue, where listeners are told. A range or direction changed later moves the visuals only at
 * the next updateVisuals.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::constrain(float raw) const {
    // minValue may lie above maxValue, but the clamp needs them in order. normalizedValue copes as
    // well: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    const float v = math::clamp(raw, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return constrain(raw_); }

void Slider::setValue(float value) {
    const float before = this->value();
    raw_ = value;
    updateVisuals();
    // Compares the values as read: with wholeNumbers, 2.1 to 2.4 reads 2 both times, so no event
    // runs. The visuals are already up to date when listeners run.
    if (this->value() != before) {
        onValueChanged.invoke(*this, this->value());
    }
}

void Slider::setValueWithoutNotify(float value) {
    raw_ = value;
    updateVisuals();
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : math::clamp01((value() - minValue) / span);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(minValue + (maxValue - minValue) * math::clamp01(fraction));
}

void Slider::start() { updateVisuals(); }

void Slider::onPointerDown(const PointerEventData& event) {
    if (interactable && event.button == PointerButton::Left) {
        followPointer(event.position);
    }
}

void Slider::onDrag(const PointerEventData& event) {
    if (interactable && event.button == PointerButton::Left) {
        followPointer(event.position);
    }
}

void Slider::followPointer(Vec2 screenPoint) {
    // The track is the parent of the fill (or handle): the area the fill can grow across.
    const RectTransform* track = nullptr;
    for (const Ref<RectTransform>& part : {fillRect, handleRect}) {
        // The fill's parent is preferred; the handle's counts only if the fill gave no track, and
        // the slider's own rectangle comes last.
        if (track == nullptr && part && part->gameObject().parent() != nullptr) {
            track = part->gameObject().parent()->getComponent<RectTransform>();
        }
    }
    if (track == nullptr) {
        track = gameObject().getComponent<RectTransform>();
    }
    Vec2 local;
    if (track == nullptr || !screenPointToLocalPointInRectangle(*track, screenPoint, local)) {
        return;
    }
    const Rect& r = track->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float length = vertical ? r.height() : r.width();
    if (length <= 0.0f) {
        return;
    }
    float fraction = vertical ? (local.y - r.min.y) / length : (local.x - r.min.x) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        // Measured from the left or bottom so far, but these directions start at the opposite
        // edge, so 0.25 becomes 0.75. A drag past either end is clamped in setNormalizedValue.
        fraction = 1.0f - fraction;
    }
    setNormalizedValue(fraction);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = Vec2(0.0f);
        fill->anchorMax = Vec2(1.0f);
        // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = Vec2(0.0f);
        handle->anchorMax = Vec2(1.0f);
        // Equal anchors keep the handle from stretching along the axis: its length there is its
        // sizeDelta.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - n : n;
    }
}

}  // namespace engine
