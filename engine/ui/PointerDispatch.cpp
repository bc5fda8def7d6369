// The pointer half of the UiSystem: turning presses, moves and releases into events for the elements.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Gives null for a component of another kind and also for a disabled or inactive one, so a search
// passes over a switched-off handler and carries on to the ancestors.
template <class H>
H* handlerIn(Component& c) {
    return c.isActiveAndEnabled() ? dynamic_cast<H*>(&c) : nullptr;
}

template <class H>
bool handles(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (handlerIn<H>(*c) != nullptr) {
            return true;
        }
    }
    return false;
}

/// The nearest of `from` and its ancestors with a component that handles H.
template <class... H>
GameObject* findHandler(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        // One matching interface out of the pack is enough, so an object that handles only the end
        // of a drag is still found as a drag target.
        if ((handles<H>(*o) || ...)) {
            return o;
        }
    }
    return nullptr;
}

/// Calls `call` on every enabled H of `object`. A handler may deactivate, destroy (even at once, by loading a
/// scene) or add components, so the object is checked and the list re-read after each call.
template <class H, class Call>
void deliver(GameObject* object, Call call) {
    const Ref<GameObject> alive(object);
    for (size_t i = 0; alive && i < alive->components().size(); ++i) {
        if (H* h = handlerIn<H>(*alive->components()[i])) {
            call(*h);
        }
    }
}

// Ids count down from kMousePointerId, one per button, so that each button has its own press, drag
// and click state.
constexpr int mousePointerId(int button) { return kMousePointerId - button; }

}  // namespace

// The result points into pointers_ and goes stale once a pointer is added or erased, so it has to
// be looked up again after handlers have run.
UiSystem::Pointer* UiSystem::findPointer(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// Adds the pointer on first use; the reference is only good until the next addition or removal.
UiSystem::Pointer& UiSystem::pointer(int id) {
    if (Pointer* p = findPointer(id)) {
        return *p;
    }
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return pointers_.back();
}

bool UiSystem::isPressed(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.id == pointerId) {
            return p.pressed;
        }
    }
    return false;
}

// Copies the state into a separate event, so handlers keep reading consistent values even if they
// change the pointer itself. The delta and the hit are passed in because the pointer doesn't store
// them.
PointerEventData UiSystem::eventFor(const Pointer& p, Vec2 delta, GameObject* hit) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.button = p.button;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.pointerPress = p.press;
    e.pointerDrag = p.drag;
    e.hit = hit;
    return e;
}

void UiSystem::pointerDown(int pointerId, Vec2 screenPoint, PointerButton button) {
    if (isPressed(pointerId)) {
        // Ends at the last known position, so no move is sent, and as cancelled, so no click is
        // either.
        pointerUp(pointerId, pointer(pointerId).position, true);  // a second down without an up ends the first
    }
    ensureFreshLayout();
    GameObject* hit = topmostAt(screenPoint);
    Pointer& p = pointer(pointerId);
    p.button = button;
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.position = screenPoint;
    p.pressPosition = screenPoint;
    // Click, drag and down targets are searched for separately, each up from the hit: a press on a
    // label in a clickable row in a draggable panel gives the row as click and the panel as drag.
    p.click = findHandler<IPointerClickHandler>(hit);
    p.drag = findHandler<IDragHandler, IBeginDragHandler, IEndDragHandler>(hit);
    GameObject* down = findHandler<IPointerDownHandler>(hit);
    // Whoever takes the press hears the release; an element that only handles clicks takes it too.
    p.press = down != nullptr ? down : p.click.get();
    if (down == nullptr) {
        return;
    }
    // Built before delivery, since p refers into pointers_, which a handler can make reallocate by
    // raising another pointer.
    const PointerEventData event = eventFor(p, Vec2(0.0f), hit);
    // Set ahead of the handlers, as they may move, hide or create elements and can start pointer
    // calls of their own that hit-test again.
    stale_ = true;
    deliver<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(event); });
}

void UiSystem::pointerMove(int pointerId, Vec2 screenPoint) {
    Pointer& p = pointer(pointerId);
    const Vec2 delta = screenPoint - p.position;
    p.position = screenPoint;
    // Without a press, a real movement and a drag target, a move only records the position.
    if (!p.pressed || (delta.x == 0.0f && delta.y == 0.0f) || !p.drag) {
        return;
    }
    ensureFreshLayout();
    GameObject* hit = topmostAt(screenPoint);
    if (!p.dragging) {
        const Vec2 moved = screenPoint - p.pressPosition;
        // Measured from the press point, not from the last move, so slow drags add up: with a
        // threshold of 10, straight steps of 4 are held back at 4 and 8 and start the drag at 12.
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < dragThreshold) {
            return;
        }
        // A drag is not a click: releasing a dragged slider over a button must not press it.
        p.dragging = true;
        p.eligibleForClick = false;
        const PointerEventData begin = eventFor(p, delta, hit);
        stale_ = true;
        deliver<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler& h) { h.onBeginDrag(begin); });
    }
    Pointer* still = findPointer(pointerId);  // handlers may have raised pointers of their own
    if (still == nullptr || !still->dragging || !still->drag) {
        return;
    }
    // The move that starts a drag gets here too, so the first drag event directly follows the
    // begin event. Its delta covers this move only, 4 and not 12 in steps of 4; pressPosition
    // gives the whole distance.
    const PointerEventData drag = eventFor(*still, delta, hit);
    stale_ = true;
    deliver<IDragHandler>(still->drag.get(), [&](IDragHandler& h) { h.onDrag(drag); });
}

// Sends up, then click, then end of drag. A cancelled release still sends the up and the end of
// drag, so that a held control or a drag is finished, but not the click.
void UiSystem::pointerUp(int pointerId, Vec2 screenPoint, bool cancelled) {
    if (!isPressed(pointerId)) {
        pointer(pointerId).position = screenPoint;
        return;
    }
    if (Pointer& p = pointer(pointerId); p.position != screenPoint) {
        pointerMove(pointerId, screenPoint);  // drags end where the pointer lets go
    }
    // The final move above may have run handlers that released this pointer or added others, so it
    // is looked up afresh.
    Pointer* found = findPointer(pointerId);
    if (found == nullptr || !found->pressed) {
        return;
    }
    // The state is copied and cleared before any handler runs: isPressed is already false for
    // them, and a nested pointerUp returns early instead of delivering the release twice.
    const Pointer released = *found;
    found->pressed = false;
    found->dragging = false;
    found->press.reset();
    found->click.reset();
    found->drag.reset();

    ensureFreshLayout();
    GameObject* hit = topmostAt(screenPoint);
    // The click goes to the element that took the press only if the release lands on it too.
    const bool clicks = !cancelled && released.eligibleForClick && released.click &&
                        findHandler<IPointerClickHandler>(hit) == released.click.get();
    const PointerEventData event = eventFor(released, Vec2(0.0f), hit);
    stale_ = true;
    if (released.press) {
        deliver<IPointerUpHandler>(released.press.get(), [&](IPointerUpHandler& h) { h.onPointerUp(event); });
    }
    // clicks was decided before the up handlers ran; testing the reference again skips a target
    // they have destroyed.
    if (clicks && released.click) {
        deliver<IPointerClickHandler>(released.click.get(), [&](IPointerClickHandler& h) { h.onPointerClick(event); });
    }
    // Starting a drag cleared eligibleForClick, so one release leads to a click or to an end of
    // drag, not both.
    if (released.dragging && released.drag) {
        deliver<IEndDragHandler>(released.drag.get(), [&](IEndDragHandler& h) { h.onEndDrag(event); });
    }
}

// --- from Input ---

void UiSystem::dispatchTouches(const Input& input) {
    for (const Touch& t : input.touches()) {
        const Vec2 at = screenFromInput(t.position);
        switch (t.phase) {
            case TouchPhase::Began: pointerDown(t.fingerId, at); break;
            case TouchPhase::Moved:
                // A move may be the first that is seen of a touch. The press is then placed at
                // this same point, so the move after it has a zero delta and sends nothing.
                if (!isPressed(t.fingerId)) {
                    pointerDown(t.fingerId, at);
                }
                pointerMove(t.fingerId, at);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
                if (!isPressed(t.fingerId)) {
                    pointerDown(t.fingerId, at);  // a tap that began and ended between two frames
                }
                pointerUp(t.fingerId, at);
                break;
            case TouchPhase::Canceled: pointerUp(t.fingerId, at, true); break;
        }
    }
    // A touch the input no longer has ended without telling us: cancel it. Index loop, as the handlers may
    // raise pointers of their own.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        const Pointer& p = pointers_[i];
        const int id = p.id;
        const bool present = std::any_of(input.touches().begin(), input.touches().end(),
                                         [id](const Touch& t) { return t.fingerId == id; });
        // Only ids from 0 up count as touches here. Other pointers have no entry in the touch list
        // and would be cancelled while still held.
        if (id >= 0 && p.pressed && !present) {
            pointerUp(id, p.position, true);
        }
    }
    // Done after the loop, so that erasing doesn't shift the indices it walks.
    std::erase_if(pointers_, [](const Pointer& p) { return p.id >= 0 && !p.pressed; });
}

void UiSystem::dispatchMouse(const Input& input) {
    const Vec2 at = screenFromInput(input.mousePosition());
    // Hovering takes the focus only when the mouse moves, so a resting mouse doesn't pull it back
    // from the keyboard. Moves go out before the buttons below, so a release in the same frame
    // ends at the new position.
    if (at != lastMouse_) {
        lastMouse_ = at;
        hoverFocus(at);
        for (int b = 0; b < 3; ++b) {
            if (isPressed(mousePointerId(b))) {
                pointerMove(mousePointerId(b), at);
            }
        }
    }
    for (int b = 0; b < 3; ++b) {
        const int id = mousePointerId(b);
        const auto button = static_cast<PointerButton>(b);
        const bool down = input.getMouseButtonDown(b);
        const bool up = input.getMouseButtonUp(b);
        // Both edges in one frame can come in either order; the button being held now shows that
        // the release came first. If it isn't held, the press and then the release below make a
        // complete click.
        if (down && up && input.getMouseButton(b)) {
            pointerUp(id, at);  // released and pressed again between two frames
            pointerDown(id, at, button);
            continue;
        }
        if (down) {
            pointerDown(id, at, button);
        }
        if (up) {
            pointerUp(id, at);
        }
    }
}

// --- the console ---

bool UiSystem::pointerAtPath(std::string_view path, PointerAction action, Vec2 dragDelta, std::string* error) {
    GameObject* element = world_.findPath(path);
    if (element == nullptr) {
        if (error != nullptr) {
            *error = "no object at " + std::string(path);
        }
        return false;
    }
    return pointerAt(*element, action, dragDelta, error);
}

bool UiSystem::pointerAt(GameObject& element, PointerAction action, Vec2 dragDelta, std::string* error) {
    const auto fail = [error](std::string reason) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return false;
    };
    const std::string path = element.path();
    if (!element.activeInHierarchy()) {
        return fail(path + " is inactive");
    }
    // The element's rectangle and the hit test below have to reflect the scene as it is now.
    layout();
    const UiElement* e = elementOf(element);
    if (e == nullptr) {
        return fail(path + " is not on an active canvas");
    }
    // rect is in the element's own space; mapping its centre gives the screen point, also for a
    // rotated or scaled element.
    const Vec2 centre = e->toScreen.apply(e->rect.center());
    GameObject* top = topmostAt(centre);
    // A hit on a descendant counts, because the handler search climbs from there: a button's label
    // leads to the button.
    const bool reaches = top != nullptr && (top == &element || top->isDescendantOf(element));
    const std::string at = "(" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + ")";
    const std::string whyNot = top == nullptr ? "nothing at the centre of " + path + " " + at + " takes pointers"
                                              : path + " is covered by " + top->path() + " at " + at;
    switch (action) {
        case PointerAction::Down:
            if (!reaches) {
                return fail(whyNot);
            }
            pointerDown(kConsolePointerId, centre);
            return true;
        case PointerAction::Up:
            if (!isPressed(kConsolePointerId)) {
                return fail("the console pointer is not down");
            }
            pointerUp(kConsolePointerId, centre);
            // The release is carried out even when the centre is covered, so the pointer doesn't
            // stay down; the failure only reports what lay there.
            return reaches || fail("released over " + whyNot);
        case PointerAction::Click:
            if (!reaches) {
                return fail(whyNot);
            }
            pointerDown(kConsolePointerId, centre);
            pointerUp(kConsolePointerId, centre);
            // True means that the press reached the element, not that a click handler ran.
            return true;
        case PointerAction::Drag: {
            if (!reaches) {
                return fail(whyNot);
            }
            constexpr int kSteps = 4;
            pointerDown(kConsolePointerId, centre);
            for (int i = 1; i <= kSteps; ++i) {
                // A dragDelta of (40, 0) moves to 10, 20, 30 and 40 from the centre, and the
                // release at 40 adds no further move. A total shorter than dragThreshold starts no
                // drag and can end as a click.
                pointerMove(kConsolePointerId, centre + dragDelta * (static_cast<float>(i) / kSteps));
            }
            pointerUp(kConsolePointerId, centre + dragDelta);
            return true;
        }
    }
    return false;
}

}  // namespace engine
