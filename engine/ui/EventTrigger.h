#pragma once
// Pointer down and up on an element as events with persistent calls, for controls that act while held (a fire
// button fires from press to release, a jump button asks for a jump while pressed) rather than on a click.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    UiEvent<> pointerDown;
    UiEvent<> pointerUp;

    void onPointerDown(const PointerEventData& event) override;
    /// Goes to the element that took the down event, wherever the pointer is lifted.
    void onPointerUp(const PointerEventData& event) override;
};

}  // namespace engine
