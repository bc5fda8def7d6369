// Focus for the keyboard and a gamepad: arrows (or W/A/S/D, which the stick drives) move it to the nearest
// button in that direction, Enter or Space (a gamepad's A) presses it, Escape (B) presses the page's back button,
// and the mouse focuses whatever button it hovers. Only canvases with navigation take part, so the keys that
// steer the player in a level never move a focus there.

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

Vec2 centreOf(const Button& button) {
    const auto* rect = button.gameObject().getComponent<RectTransform>();
    if (rect == nullptr) {
        return Vec2(0.0f);
    }
    const Rect r = rect->screenRect();
    return r.min + r.size * 0.5f;
}

Vec2 directionOf(UiSystem::FocusMove move) {
    switch (move) {
        case UiSystem::FocusMove::Left: return {-1.0f, 0.0f};
        case UiSystem::FocusMove::Right: return {1.0f, 0.0f};
        case UiSystem::FocusMove::Up: return {0.0f, 1.0f};
        case UiSystem::FocusMove::Down: return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

// Nearer is better, and a button off to the side of the direction counts as much farther away; one that lies
// more to the side than that way is not that way at all.
float focusCost(Vec2 from, Vec2 to, Vec2 direction) {
    const Vec2 d = to - from;
    const float along = d.x * direction.x + d.y * direction.y;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    if (along <= 1.0f || across > 2.0f * along) {
        return std::numeric_limits<float>::infinity();
    }
    return along + 2.0f * across;
}

bool anyKeyDown(const Input& input, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (input.getKeyDown(key)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Button*> UiSystem::focusableButtons() const {
    std::vector<Button*> buttons;
    for (const UiElement& element : elements_) {
        if (element.canvas == nullptr || !element.canvas->navigation || element.flat) {
            continue;
        }
        Button* button = element.object->getComponent<Button>();
        if (button != nullptr && button->interactable() && button->isActiveAndEnabled()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

GameObject* UiSystem::focused() const {
    Button* button = focus_.get();
    return button != nullptr && button->isActiveAndEnabled() ? &button->gameObject() : nullptr;
}

void UiSystem::setFocus(Button* button) {
    if (Button* old = focus_.get(); old != nullptr && old != button) {
        old->setFocused(false);
    }
    focus_ = button;
    if (button != nullptr) {
        button->setFocused(true);
    }
}

void UiSystem::moveFocus(FocusMove move) {
    ensureFreshLayout();
    const std::vector<Button*> buttons = focusableButtons();
    if (buttons.empty()) {
        setFocus(nullptr);
        return;
    }
    Button* current = focused() != nullptr ? focus_.get() : nullptr;
    if (current == nullptr) {
        // The first press only shows where the focus is: the button nearest the top-left corner.
        Button* best = buttons.front();
        for (Button* b : buttons) {
            const Vec2 c = centreOf(*b), bc = centreOf(*best);
            if (c.y - c.x > bc.y - bc.x) {
                best = b;
            }
        }
        setFocus(best);
        return;
    }
    const Vec2 from = centreOf(*current);
    const Vec2 direction = directionOf(move);
    Button* best = nullptr;
    float bestCost = std::numeric_limits<float>::infinity();
    for (Button* b : buttons) {
        const float cost = b == current ? bestCost : focusCost(from, centreOf(*b), direction);
        if (cost < bestCost) {
            bestCost = cost;
            best = b;
        }
    }
    if (best != nullptr) {
        setFocus(best);
    }
}

bool UiSystem::pressFocused() {
    Button* button = focused() != nullptr ? focus_.get() : nullptr;
    if (button == nullptr) {
        return false;
    }
    button->press();
    return true;
}

bool UiSystem::pressBack() {
    ensureFreshLayout();
    const std::vector<Button*> buttons = focusableButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->backKey) {
            (*it)->press();
            return true;
        }
    }
    return false;
}

void UiSystem::hoverFocus(Vec2 screenPoint) {
    GameObject* hit = topmostAt(screenPoint);
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (auto* button = o->getComponent<Button>()) {
            for (Button* candidate : focusableButtons()) {
                if (candidate == button) {
                    setFocus(button);
                    return;
                }
            }
            return;
        }
    }
}

void UiSystem::dispatchFocusKeys(const Input& input) {
    if (anyKeyDown(input, {"Left", "A"})) {
        moveFocus(FocusMove::Left);
    } else if (anyKeyDown(input, {"Right", "D"})) {
        moveFocus(FocusMove::Right);
    } else if (anyKeyDown(input, {"Up", "W"})) {
        moveFocus(FocusMove::Up);
    } else if (anyKeyDown(input, {"Down", "S"})) {
        moveFocus(FocusMove::Down);
    } else if (anyKeyDown(input, {"Return", "Space", "Keypad Enter"})) {
        pressFocused();
    } else if (input.backKeyDown()) {
        backKeyTaken_ = pressBack();
    }
}

}  // namespace engine
