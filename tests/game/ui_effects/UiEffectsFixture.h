#pragma once
// A game world with a canvas for the interface effect tests: elements are made hidden, given their effect and
// tuning, then shown, the way a page shows them.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/player/RifleFixture.h"

namespace game::testing {

class UiEffectsFixture : public RifleFixture {
protected:
    UiEffectsFixture() : canvas_(world.createObject("Canvas")) { canvas_.addComponent<engine::Canvas>(); }

    /// A hidden interface element at `anchored` under the canvas.
    engine::GameObject& element(std::string name, engine::Vec2 anchored = {0.0f, 0.0f}) {
        engine::GameObject& e = world.createObject(std::move(name), &canvas_);
        e.setActive(false);
        e.addComponent<engine::RectTransform>()->anchoredPosition = anchored;
        return e;
    }
    /// A hidden scene object.
    engine::GameObject& sceneObject(std::string name, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.createObject(std::move(name), parent);
        o.setActive(false);
        return o;
    }

    static engine::Vec2 anchored(engine::GameObject& e) {
        return e.getComponent<engine::RectTransform>()->anchoredPosition;
    }
    static engine::Vec3 scale(engine::GameObject& e) { return e.transform().localScale(); }
    static bool tweening(engine::GameObject& e) { return engine::Tweens::current()->isTweening(e); }
    static engine::PointerEventData press() { return {}; }

    engine::GameObject& canvas_;
};

}  // namespace game::testing
