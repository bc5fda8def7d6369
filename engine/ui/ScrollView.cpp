/*
 * Turns wheel, keys, drags and focus changes into one fraction from 0 to 1, then shifts the
 * content by that fraction of its spare length. The fraction is read from the scroll bar when
 * there is one and from position_ otherwise, so input goes through normalizedPosition and
 * setNormalizedPosition. Input is gathered in update and onDrag, while lateUpdate places the
 * content, which also follows a scroll bar moved by other code. Sizes and screen rectangles are
 * those of the last layout.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float ScrollView::normalizedPosition() const {
    return scrollbar ? scrollbar->normalizedValue() : position_;
}

void ScrollView::setNormalizedPosition(float fraction) {
    const float clamped = math::clamp01(fraction);
    // Kept here as well as in the scroll bar, so the place last set survives if the bar goes away.
    position_ = clamped;
    if (scrollbar) {
        scrollbar->setNormalizedValue(clamped);
    }
}

float ScrollView::scrollLength() const {
    const auto* view = gameObject().getComponent<RectTransform>();
    if (view == nullptr || !content) {
        return 0.0f;
    }
    const Vec2 contentSize = content->rect().size;
    const Vec2 viewSize = view->rect().size;
    return std::max(0.0f, horizontal ? contentSize.x - viewSize.x : contentSize.y - viewSize.y);
}

void ScrollView::update() {
    const Input* input = Input::current();
    if (input == nullptr) {
        return;
    }
    float move = 0.0f;
    if (input->mouseScrollDelta() != 0.0f) {
        const UiSystem* ui = UiSystem::current();
        if (ui == nullptr || pointerOver(ui->screenFromInput(input->mousePosition()))) {
            move -= input->mouseScrollDelta() * wheelStep;  // away from the player shows what came before
        }
    }
    if (input->getKeyDown("PageDown")) {
        move += keyStep;
    }
    if (input->getKeyDown("PageUp")) {
        move -= keyStep;
    }
    if (input->getKeyDown("Home")) {
        // A whole step reaches either end from anywhere once clamped: 0.3 - 1 = -0.7 becomes 0.
        move = -1.0f;
    }
    if (input->getKeyDown("End")) {
        move = 1.0f;
    }
    if (move == 0.0f) {
        // Looked at only when nothing else scrolls; lastFocus_ stays untouched until then, so a
        // focus arriving during a scroll is handled in a later frame.
        move = followFocus();
    }
    if (move != 0.0f) {
        setNormalizedPosition(normalizedPosition() + move);
    }
}

void ScrollView::lateUpdate() { placeContent(); }

float ScrollView::followFocus() {
    const UiSystem* ui = UiSystem::current();
    GameObject* focused = ui != nullptr ? ui->focused() : nullptr;
    if (focused == lastFocus_.get()) {
        return 0.0f;
    }
    // Recorded before the checks below, so a focus that cannot be scrolled to is not tried again
    // each frame.
    lastFocus_ = focused;
    const auto* view = gameObject().getComponent<RectTransform>();
    const float length = scrollLength();
    if (focused == nullptr || view == nullptr || !content || length <= 0.0f) {
        return 0.0f;
    }
    const GameObject* inside = focused->parent();
    while (inside != nullptr && inside != &content->gameObject()) {
        inside = inside->parent();
    }
    const auto* element = focused->getComponent<RectTransform>();
    if (inside == nullptr || element == nullptr) {
        return 0.0f;
    }
    const Rect shown = view->screenRect();
    const Rect wanted = element->screenRect();
    // lo is negative when the element sticks out before the view's start, hi positive when it
    // passes the end. With a view from 0 to 400 and an element from 450 to 500, hi is 100. If both
    // ends stick out, lo wins and the start is shown.
    const float lo = horizontal ? wanted.min.x - shown.min.x : shown.min.y + shown.size.y - (wanted.min.y + wanted.size.y);
    const float hi = horizontal ? wanted.min.x + wanted.size.x - (shown.min.x + shown.size.x) : shown.min.y - wanted.min.y;
    const float pixels = lo < 0.0f ? lo : hi > 0.0f ? hi : 0.0f;
    // Pixels to canvas units to fraction: 100 pixels at 2 pixels per unit over a length of 500
    // give 0.1.
    return pixels / pixelsPerUnit() / length;
}

void ScrollView::placeContent() {
    if (!content) {
        return;
    }
    const float offset = normalizedPosition() * scrollLength();
    if (horizontal) {
        content->anchoredPosition.x = -offset;
    } else {
        content->anchoredPosition.y = offset;
    }
}

float ScrollView::pixelsPerUnit() const {
    const auto* view = gameObject().getComponent<RectTransform>();
    if (view == nullptr) {
        return 1.0f;
    }
    const float units = horizontal ? view->rect().size.x : view->rect().size.y;
    const float pixels = horizontal ? view->screenRect().size.x : view->screenRect().size.y;
    return units > 0.0f && pixels > 0.0f ? pixels / units : 1.0f;
}

bool ScrollView::pointerOver(Vec2 screenPoint) const {
    const auto* view = gameObject().getComponent<RectTransform>();
    return view != nullptr && view->screenRect().contains(screenPoint);
}

void ScrollView::onDrag(const PointerEventData& event) {
    const float length = scrollLength();
    if (length <= 0.0f) {
        return;
    }
    // The content follows the finger: dragging it left (or up) shows what lies further on.
    const float units = (horizontal ? -event.delta.x : event.delta.y) / pixelsPerUnit();
    setNormalizedPosition(normalizedPosition() + units / length);
}

}  // namespace engine
