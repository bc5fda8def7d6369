#pragma once
// Where an interface element sits inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 its lower-left corner, 1,1 its upper-right). When both
// anchors are the same point the element has the size sizeDelta; when they differ the element stretches between
// them and sizeDelta is added to the stretched size (negative values inset it). The pivot is the element's own
// reference point as a fraction of its size; anchoredPosition moves the pivot away from the point the anchors give
// it. The object's Transform adds its local scale (x, y) and its rotation about Z around the pivot; its local
// position is not used, so a moving element animates anchoredPosition.
//
// The UiSystem lays out every active canvas each frame (in stage 1 and again after stage 7, for drawing); the
// results are read here. An element without a RectTransform under a canvas takes its parent's rectangle.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};

    /// Anchors and offsets that fill the parent exactly.
    void stretchToParent();

    /// The element's rectangle in canvas units, relative to its pivot (as of the last layout).
    const Rect& rect() const { return rect_; }
    /// The bounds of the element on the screen in pixels (as of the last layout).
    Rect screenRect() const { return mappedBounds(rect_, toScreen_); }
    /// Bottom-left, top-left, top-right, bottom-right on the screen; differs from screenRect when rotated.
    std::array<Vec2, 4> screenCorners() const { return mappedCorners(rect_, toScreen_); }
    /// Maps points of rect() to the screen.
    const Affine2& localToScreen() const { return toScreen_; }
    /// The frame count of the layout that placed this element last; -1 when never laid out.
    int64_t layoutFrame() const { return layoutFrame_; }

private:
    friend class UiSystem;
    Rect rect_;
    Affine2 toScreen_;
    int64_t layoutFrame_ = -1;
};

/// The point of `rect`'s local space (relative to its pivot, canvas units) under `screenPoint`. False when the
/// element was never laid out or is squashed flat by a zero scale.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& local);

}  // namespace engine
