#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::onPointerDown(const PointerEventData&) {
    if (isActiveAndEnabled()) {
        pointerDown.invoke(*this);
    }
}

void EventTrigger::onPointerUp(const PointerEventData&) {
    // Released even when the element was hidden meanwhile, so that a held control never stays on.
    pointerUp.invoke(*this);
}

}  // namespace engine
