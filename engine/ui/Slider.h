#pragma once
// A slider: a value between minValue and maxValue that the player sets by pressing or dragging along the
// slider's fill area. It drives the anchors of its fill (which grows from the start edge) and its handle.
//
// value keeps what it was given and reads clamped to the range (and rounded with wholeNumbers), so that a scene
// file may give the value before the range. onValueChanged runs once for each change of the value read.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const;
    /// Sets the value, running onValueChanged when the value read changes.
    void setValue(float value);
    /// Sets the value without running onValueChanged (loading, restoring saved settings).
    void setValueWithoutNotify(float value);
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void start() override;
    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;

private:
    float constrain(float raw) const;
    void followPointer(Vec2 screenPoint);
    void updateVisuals();
    float raw_ = 0.0f;
};

}  // namespace engine
