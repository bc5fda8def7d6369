#pragma once
// A small world with tweens, stepped in quarter seconds so that linear tweens hit round numbers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

using namespace engine;

/// Receives messages and values by name, and has a colour like an interface image.
class Receiver : public Component {
public:
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    int hides = 0;
    int shows = 0;
    std::vector<float> values;
    Vec3 lastVector{0.0f};

    void Hide() { ++hides; }
    void Show() { ++shows; }
    void OnValue(float v) { values.push_back(v); }
    void OnVector(Vec3 v) { lastVector = v; }
};

/// Has a field named "color" that is not a colour: a fade must not take it.
class NotAColour : public Component {
public:
    float color = 0.5f;
};

inline void registerTestTypes() {
    static const bool done = [] {
        Registry::instance()
            .define<Receiver>("TweenTestReceiver")
            .field("color", &Receiver::color)
            .op("Hide", &Receiver::Hide)
            .op("Show", &Receiver::Show)
            .op("OnValue", &Receiver::OnValue)
            .op("OnVector", &Receiver::OnVector);
        Registry::instance().define<NotAColour>("TweenTestNotAColour").field("color", &NotAColour::color);
        return true;
    }();
    (void)done;
}

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        resetStatics();
        registerTestTypes();
        Log::setQuiet(true);
        Log::clearCaptured();
        world.setFrameTime(kStep);
    }

    void frames(int n) { world.stepFrames(n); }

    /// One linear leg of `seconds`.
    static TweenParams linear(float seconds = 1.0f) { return TweenParams().withTime(seconds).withEase(Ease::Linear); }

    World world;
    Tweens& tweens = Tweens::install(world);
    GameObject& object = world.createObject("Box");
};

// Suites carry the module's name so that `ctest -R tween` selects them.
using tween_Motion = TweenTest;
using tween_Control = TweenTest;
using tween_Effects = TweenTest;

}  // namespace tween_test
