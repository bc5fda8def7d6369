/*
 * Gives each test a fresh world and turns short calls into placed interface elements. canvas()
 * makes a root, element() copies a Placement into a new child's RectTransform, and box() reduces
 * that to a corner and a size. ui and input refer to systems that belong to world, so a test can
 * send pointers or keys and then read rectangles or hits back from the same objects.
 */
#pragma once
// A world with Input and the interface installed, and shorthands for building canvases and elements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};
};

class UiFixture : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so world has to stay declared above ui and
    // input, which are both taken from it.
    UiFixture() : ui(UiSystem::install(world)), input(*world.system<Input>()) {
        resetStatics();
        Log::setQuiet(true);
        Log::clearCaptured();
    }

    GameObject& canvas(const std::string& name, int sortingOrder = 0) {
        GameObject& o = world.createObject(name);
        o.addComponent<RectTransform>();
        o.addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    /// An element with a RectTransform and, unless `image` is false, an Image that takes pointers.
    GameObject& element(const std::string& name, GameObject& parent, const Placement& p = {}, bool image = true) {
        GameObject& o = world.createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = p.anchorMin;
        rt->anchorMax = p.anchorMax;
        rt->pivot = p.pivot;
        rt->sizeDelta = p.sizeDelta;
        rt->anchoredPosition = p.anchoredPosition;
        if (image) {
            o.addComponent<Image>();
        }
        return o;
    }

    /// An element given by its lower-left corner and size on a 1280x720 canvas.
    GameObject& box(const std::string& name, GameObject& parent, Vec2 lowerLeft, Vec2 size, bool image = true) {
        // With both anchors and the pivot at zero, anchoredPosition is the lower-left corner
        // measured from the parent's, and sizeDelta is the full size: {100, 100} with {200, 80}
        // spans x 100 to 300.
        return element(name, parent, {Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), size, lowerLeft}, image);
    }

    Rect screenRectOf(const GameObject& o) const { return o.getComponent<RectTransform>()->screenRect(); }

    std::vector<std::string> hitNames(Vec2 point) {
        // Laying out first makes the hits match elements the test has just added or moved.
        ui.layout();
        std::vector<GameObject*> hits;
        ui.raycast(point, hits);
        std::vector<std::string> names;
        for (const GameObject* h : hits) {
            names.push_back(h->name());
        }
        return names;
    }

    World world;
    UiSystem& ui;
    Input& input;
};

}  // namespace engine::test
