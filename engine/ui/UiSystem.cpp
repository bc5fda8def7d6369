/*
 * Flattens the active outermost canvases into one element list in draw order and answers hit tests
 * from it. beginFrame lays out first and dispatches input second, so pointers meet this frame's
 * rectangles; endFrame lays out again to take in what the frame changed. Each layout rebuilds
 * elements_ and writes its results into the RectTransforms. A new screen size or a changed canvas
 * list sets stale_, which makes ensureFreshLayout lay out again.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

constexpr Vec2 kInputReference{1280.0f, 720.0f};

struct Parts {
    RectTransform* rectTransform = nullptr;
    Graphic* graphic = nullptr;
};

// Compares type records rather than casting: layout runs every frame over every element.
Parts partsOf(const GameObject& object) {
    // RectTransform is final, so its record can be compared directly, while a graphic may be of a
    // derived type and needs isA. The first graphic on the object is the one used.
    const TypeInfo& rectType = typeOf<RectTransform>();
    const TypeInfo& graphicType = typeOf<Graphic>();
    Parts parts;
    for (const auto& c : object.components()) {
        const TypeInfo& t = c->type();
        if (&t == &rectType) {
            parts.rectTransform = static_cast<RectTransform*>(c.get());
        } else if (parts.graphic == nullptr && t.isA(graphicType)) {
            parts.graphic = static_cast<Graphic*>(c.get());
        }
    }
    return parts;
}

// A canvas inside another is laid out as part of the outer one's tree; treating it as a root too
// would list its elements twice.
bool hasCanvasAncestor(const Canvas& canvas) {
    for (const GameObject* o = canvas.gameObject().parent(); o != nullptr; o = o->parent()) {
        if (o->getComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

// The element's own axes in its parent's space: the Transform's rotation seen in the screen plane, and its scale.
Affine2 localAxes(const Transform& transform) {
    const Vec3& s = transform.localScale();
    const Quat& q = transform.localRotation();
    // With x, y and z all zero a unit quaternion turns nothing, so the scale alone will do.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        return Affine2::scale({s.x, s.y});
    }
    const Vec3 xAxis = q * math::kRight;
    const Vec3 yAxis = q * math::kUp;
    // Dropping z foreshortens an element turned out of the screen plane: 60 degrees about Y leaves
    // half its width.
    return {Vec2(xAxis.x, xAxis.y) * s.x, Vec2(yAxis.x, yAxis.y) * s.y, Vec2(0.0f)};
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    registerUiTypes();
    elements_.reserve(256);
    pointers_.reserve(16);
}

UiSystem* UiSystem::current() {
    World* w = World::current();
    return w ? w->system<UiSystem>() : nullptr;
}

UiSystem& UiSystem::install(World& world) {
    if (UiSystem* existing = world.system<UiSystem>()) {
        return *existing;
    }
    // Input goes in ahead of the UiSystem, because dispatchInput expects the frame's events to be
    // applied already.
    if (world.system<Input>() == nullptr) {
        world.addSystem<Input>();
    }
    return world.addSystem<UiSystem>(world);
}

void UiSystem::setScreenSize(float width, float height) {
    // At least one pixel each way, so layout never works with an empty or negative screen.
    screenSize_ = Vec2(std::max(width, 1.0f), std::max(height, 1.0f));
    stale_ = true;
}

// Each axis scales on its own: (640, 360) on a 1920 by 1080 screen becomes (960, 540).
Vec2 UiSystem::screenFromInput(Vec2 referencePoint) const { return referencePoint * screenSize_ / kInputReference; }

// --- canvases ---

void UiSystem::addCanvas(Canvas& canvas) {
    const bool known = std::any_of(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return c == &canvas; });
    if (!known) {
        canvases_.emplace_back(&canvas);
    }
    stale_ = true;
}

void UiSystem::removeCanvas(const Canvas& canvas) {
    // Also drops references to canvases that are already gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.get() == &canvas || !c; });
    stale_ = true;
}

void UiSystem::scanForCanvases() {
    // Canvases enabled before this system was added could not announce themselves.
    for (Canvas* c : world_.findObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled()) {
            addCanvas(*c);
        }
    }
}

// --- layout ---

void UiSystem::layout() {
    if (!scanned_) {
        // The scan runs once, at the first layout; after that the list changes through addCanvas
        // and removeCanvas.
        scanned_ = true;
        scanForCanvases();
    }
    // Invalidates pointers that elementOf returned earlier.
    elements_.clear();
    sorted_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (c->isActiveAndEnabled() && !hasCanvasAncestor(*c)) {
            sorted_.push_back(c);
        }
    }
    // Insertion sort: stable, in place, and the list is a handful of canvases.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* c = sorted_[i];
        size_t j = i;
        // The strict comparison keeps canvases of equal order as they stood: 5, 0, 5 becomes 0, 5,
        // 5 with the first 5 still ahead of the second.
        for (; j > 0 && sorted_[j - 1]->sortingOrder > c->sortingOrder; --j) {
            sorted_[j] = sorted_[j - 1];
        }
        sorted_[j] = c;
    }
    for (Canvas* c : sorted_) {
        layoutCanvas(*c);
    }
    stale_ = false;
}

void UiSystem::layoutCanvas(Canvas& canvas) {
    const float scale = canvas.scaleFor(screenSize_);
    canvas.scale_ = scale;
    // The root is measured in canvas units: at scale 1.5 a 1920 by 1080 screen is 1280 by 720, and
    // toScreen multiplies it back to pixels.
    const Rect rect{Vec2(0.0f), screenSize_ / scale};
    const Affine2 toScreen = Affine2::scale({scale, scale});
    GameObject& root = canvas.gameObject();
    const Parts parts = partsOf(root);
    if (parts.rectTransform != nullptr) {
        // The canvas object always gets the whole screen; its own anchors and sizeDelta are not
        // read.
        parts.rectTransform->rect_ = rect;
        parts.rectTransform->toScreen_ = toScreen;
        parts.rectTransform->layoutFrame_ = world_.time().frameCount;
    }
    pushElement(root, parts.rectTransform, parts.graphic, canvas, rect, toScreen);
    for (const auto& child : root.children()) {
        layoutObject(*child, rect, toScreen, canvas);
    }
}

void UiSystem::layoutObject(GameObject& object, const Rect& parentRect, const Affine2& parentToScreen,
                            Canvas& canvas) {
    if (!object.activeInHierarchy()) {
        // Skips the whole subtree, whose RectTransforms keep their old results and old
        // layoutFrame.
        return;
    }
    const Parts parts = partsOf(object);
    Rect rect = parentRect;
    Affine2 toScreen = parentToScreen;
    if (RectTransform* rt = parts.rectTransform) {
        const Vec2 anchorLow = parentRect.min + rt->anchorMin * parentRect.size;
        const Vec2 anchorHigh = parentRect.min + rt->anchorMax * parentRect.size;
        // In a parent 400 wide starting at 0, anchors 0 and 1 with sizeDelta -20 give a width of
        // 380. A pivot of 0.5 then sits at 200, and the rectangle runs from -190 to 190 around it.
        const Vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
        const Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
        rect = Rect{-rt->pivot * size, size};
        // Applied right to left: scale and rotation act around the pivot, then the pivot moves to
        // its place in the parent, then the parent's mapping leads to the screen. Another order
        // would turn the element around the wrong point.
        toScreen = parentToScreen * Affine2::translation(pivotAt) * localAxes(object.transform());
        rt->rect_ = rect;
        rt->toScreen_ = toScreen;
        rt->layoutFrame_ = world_.time().frameCount;
    }
    // Pushed before its children, which puts parents earlier in the list; the backwards walk of
    // the hit tests relies on this.
    pushElement(object, parts.rectTransform, parts.graphic, canvas, rect, toScreen);
    for (const auto& child : object.children()) {
        layoutObject(*child, rect, toScreen, canvas);
    }
}

void UiSystem::pushElement(GameObject& object, RectTransform* rectTransform, Graphic* graphic, Canvas& canvas,
                           const Rect& rect, const Affine2& toScreen) {
    UiElement& e = elements_.emplace_back();
    e.object = &object;
    e.rectTransform = rectTransform;
    e.graphic = graphic;
    e.canvas = &canvas;
    e.rect = rect;
    e.toScreen = toScreen;
    // Only graphics take pointers, so only they need the way back from the screen.
    e.flat = graphic == nullptr || !toScreen.inverse(e.toLocal);
}

void UiSystem::ensureFreshLayout() {
    if (stale_) {
        layout();
    }
}

// Null for an object that the last layout did not reach, such as an inactive one. The pointer
// holds only until the next layout.
const UiElement* UiSystem::elementOf(const GameObject& object) const {
    for (const UiElement& e : elements_) {
        if (e.object == &object) {
            return &e;
        }
    }
    return nullptr;
}

// --- hit testing ---

namespace {

// The shape first: it is in the element list itself, while the graphic's flags are in the component.
bool takesPointerAt(const UiElement& e, Vec2 screenPoint) {
    // flat is tested before toLocal is used, since toLocal holds no usable inverse when it is set.
    if (e.graphic == nullptr || e.flat || !e.rect.contains(e.toLocal.apply(screenPoint))) {
        return false;
    }
    return e.graphic->raycastTarget && e.graphic->isActiveAndEnabled();
}

}  // namespace

void UiSystem::raycast(Vec2 screenPoint, std::vector<GameObject*>& hits) const {
    hits.clear();
    // Reverse draw order is top-most first: later canvases, later siblings, children over their parents.
    for (size_t i = elements_.size(); i-- > 0;) {
        if (takesPointerAt(elements_[i], screenPoint)) {
            hits.push_back(elements_[i].object);
        }
    }
}

// The same walk as raycast, stopped at the first hit, so it equals the first entry raycast would
// give.
GameObject* UiSystem::topmostAt(Vec2 screenPoint) const {
    for (size_t i = elements_.size(); i-- > 0;) {
        if (takesPointerAt(elements_[i], screenPoint)) {
            return elements_[i].object;
        }
    }
    return nullptr;
}

// --- the frame ---

void UiSystem::beginFrame(World& world) {
    // Runs even when stale_ is false, because writing anchors or offsets on a RectTransform does
    // not set it.
    layout();
    dispatchInput(world);
}

void UiSystem::endFrame(World&) { layout(); }

void UiSystem::dispatchInput(World& world) {
    const Input* input = world.system<Input>();
    if (input == nullptr) {
        return;
    }
    // Warns once per system, not every frame; dispatch still goes ahead.
    if (input->appliedFrame() != world.time().frameCount && !warnedOrder_) {
        warnedOrder_ = true;
        Log::warning("the interface reads input before Input has applied the frame's events, so pointers act a "
                     "frame late: add Input before UiSystem (UiSystem::install does)");
    }
    // Cleared before the dispatch steps, so a mark from an earlier frame does not carry over.
    backKeyTaken_ = false;
    dispatchTouches(*input);
    dispatchMouse(*input);
    dispatchFocusKeys(*input);
}

}  // namespace engine
