#pragma once
// Pointer events for interface elements. A component that wants an event derives from the handler class as
// well as from Component; the UiSystem delivers each event to the handlers on the top-most element under the
// pointer, or on its nearest ancestor that has one.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class PointerButton : uint8_t { Left, Right, Middle };

/// Touches use their finger id as pointer id; the mouse buttons are -1 (left), -2 (right) and -3 (middle); the
/// automation console presses with kConsolePointerId.
constexpr int kMousePointerId = -1;
constexpr int kConsolePointerId = -100;

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position{0.0f};       // screen pixels, origin bottom-left
    Vec2 delta{0.0f};          // since the previous event of this pointer
    Vec2 pressPosition{0.0f};  // where the pointer went down
    bool dragging = false;
    Ref<GameObject> pointerPress;  // the element that took the down event
    Ref<GameObject> pointerDrag;   // the element being dragged
    Ref<GameObject> hit;           // the top-most element under position when the event was raised
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

/// Goes to the element that took the down event, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

/// Down and up on the same element without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
