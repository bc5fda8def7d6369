#pragma once
// The interface service: lays out the canvases, finds the elements under a screen point and turns touches and
// the mouse into pointer events for them.
//
// Each frame, in stage 1 (after Input has applied this frame's events), the system lays out every active canvas
// and dispatches the pointers: down, up, click (down and up on the same element with no drag between),
// begin-drag / drag / end-drag once a pressed pointer has moved dragThreshold pixels. Each event goes to the
// top-most element under the pointer, or to its nearest ancestor that handles it. It lays out again after
// stage 7 so that the frontend draws, and the console hits, what the frame left.
//
// Screen space is the actual screen in pixels (setScreenSize), origin bottom-left. Input reports positions on
// the 1280x720 reference screen; they are scaled to the actual screen on each axis.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class RectTransform;

/// One element as laid out, in draw order.
struct UiElement {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;  // null: the element takes its parent's rectangle
    Graphic* graphic = nullptr;              // the first graphic of the object, if any
    Canvas* canvas = nullptr;
    Rect rect;                               // canvas units, relative to the pivot
    Affine2 toScreen;
    Affine2 toLocal;                         // the inverse of toScreen, for elements with a graphic
    bool flat = false;                       // no graphic, or squashed to a line by a zero scale: no pointers
};

enum class PointerAction : uint8_t { Down, Up, Click, Drag };

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world);
    /// The interface of the current world; null when it has none.
    static UiSystem* current();
    /// Adds Input (when the world has none yet) and then the interface, so that pointers read this frame's input.
    static UiSystem& install(World& world);

    void setScreenSize(float width, float height);
    Vec2 screenSize() const { return screenSize_; }
    /// How far, in screen pixels, a pressed pointer moves before it drags.
    float dragThreshold = 10.0f;

    /// Lays out every active canvas now.
    void layout();
    /// The elements of the last layout in draw order, bottom first. Valid until the next layout or frame.
    const std::vector<UiElement>& elements() const { return elements_; }

    /// Every element under `screenPoint` whose graphic takes pointers (active, enabled, raycastTarget), top-most
    /// first, into `hits` (cleared first).
    void raycast(Vec2 screenPoint, std::vector<GameObject*>& hits) const;
    GameObject* topmostAt(Vec2 screenPoint) const;

    // --- pointers, raised directly (the frame's input dispatch and the console use these) ---
    void pointerDown(int pointerId, Vec2 screenPoint, PointerButton button = PointerButton::Left);
    void pointerMove(int pointerId, Vec2 screenPoint);
    /// A cancelled pointer (a touch the system took away) raises up and end-drag but never click.
    void pointerUp(int pointerId, Vec2 screenPoint, bool cancelled = false);
    bool isPressed(int pointerId) const;

    /// The automation console's `pointer down|up|click|drag PATH [DX DY]`: acts with the console pointer at the
    /// centre of `element`'s rectangle through the normal dispatch, laying out first. Drag presses at the centre,
    /// moves by `dragDelta` screen pixels in a few steps and releases there. False, with the reason in `error`,
    /// when the element is inactive, not on a canvas, or covered by another at its centre; a covered element
    /// gets nothing (an up still releases the console pointer so that it never stays down).
    bool pointerAt(GameObject& element, PointerAction action, Vec2 dragDelta = Vec2(0.0f),
                   std::string* error = nullptr);
    /// The same for an object path ("Canvas/Menu/Play").
    bool pointerAtPath(std::string_view path, PointerAction action, Vec2 dragDelta = Vec2(0.0f),
                       std::string* error = nullptr);

    // --- focus (keyboard, gamepad, mouse hover) on canvases with navigation ---
    /// The focused button's object; null when nothing has the focus.
    GameObject* focused() const;
    /// Gives the focus to `button` (null clears it).
    void setFocus(Button* button);
    enum class FocusMove : uint8_t { Left, Right, Up, Down };
    /// Moves the focus to the nearest button shown in that direction; with nothing focused, to the top-left one.
    void moveFocus(FocusMove move);
    /// Presses the focused button; false when nothing is focused.
    bool pressFocused();
    /// Presses the top-most shown back-key button; false when there is none.
    bool pressBack();
    /// This frame's back key pressed a back-key button (a page's own way back took it).
    bool backKeyTaken() const { return backKeyTaken_; }

    /// Screen position of a point given on Input's reference screen.
    Vec2 screenFromInput(Vec2 referencePoint) const;

    // --- used by Canvas ---
    void addCanvas(Canvas& canvas);
    void removeCanvas(const Canvas& canvas);

    void beginFrame(World& world) override;
    void endFrame(World& world) override;

private:
    struct Pointer {
        int id = 0;
        PointerButton button = PointerButton::Left;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Ref<GameObject> press;  // took the down event
        Ref<GameObject> click;  // handles a click, found at the down event
        Ref<GameObject> drag;   // handles dragging, found at the down event
    };

    void layoutCanvas(Canvas& canvas);
    void layoutObject(GameObject& object, const Rect& parentRect, const Affine2& parentToScreen, Canvas& canvas);
    void pushElement(GameObject& object, RectTransform* rectTransform, Graphic* graphic, Canvas& canvas,
                     const Rect& rect, const Affine2& toScreen);
    void scanForCanvases();
    void ensureFreshLayout();
    const UiElement* elementOf(const GameObject& object) const;
    Pointer& pointer(int id);
    Pointer* findPointer(int id);
    PointerEventData eventFor(const Pointer& p, Vec2 delta, GameObject* hit) const;
    void dispatchInput(World& world);
    void dispatchTouches(const class Input& input);
    void dispatchMouse(const class Input& input);
    void dispatchFocusKeys(const class Input& input);
    void hoverFocus(Vec2 screenPoint);
    /// The buttons that can take the focus now: shown, interactable, on a canvas with navigation; draw order.
    std::vector<Button*> focusableButtons() const;

    World& world_;
    Vec2 screenSize_{1280.0f, 720.0f};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<UiElement> elements_;
    std::vector<Pointer> pointers_;
    Vec2 lastMouse_{0.0f};
    Ref<Button> focus_;
    bool backKeyTaken_ = false;
    bool scanned_ = false;
    bool stale_ = true;  // a handler ran since the last layout: the element list may point at changed objects
    bool warnedOrder_ = false;
};

}  // namespace engine
