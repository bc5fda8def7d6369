#pragma once
// A small world with the animation system and a component that records the events it receives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace animtest {

/// Receives animation events: "mark" with a string argument, "stopAll" stops the object's clip player.
class EventRecorder : public engine::Component {
public:
    std::vector<std::string> calls;
    void mark(std::string_view tag) { calls.emplace_back(tag); }
    void stopAll();
};

class AnimWorld : public ::testing::Test {
protected:
    AnimWorld();

    engine::World world;
    engine::AnimationSystem& animation;

    /// Frames of `seconds` each; binary fractions keep clip times exact.
    void frames(int count, float seconds = 0.125f) {
        for (int i = 0; i < count; ++i) {
            world.step(seconds);
        }
    }
};

}  // namespace animtest
