#pragma once
// The world's clock. Scaled time stops at time scale 0: scaled waits, physics steps and the scaled frame time
// stand still while unscaled time runs on.

#include <cstdint>

namespace engine {

struct Time {
    // The time scale runs from 0 (paused) to 100; beyond that a frame would be all physics steps and no game.
    static constexpr float kMaximumScale = 100.0f;

    double time = 0.0;             // scaled seconds since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;        // scaled time of the last physics step
    float deltaTime = 0.0f;        // scaled; the physics step inside fixedUpdate
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame counts as at most this much
    int maximumFixedSteps = 100;           // physics steps in one frame at most; the time past them is dropped
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;

    // Read from the current world (0 when there is none), for the game's code.
    static float delta();
    static float unscaledDelta();
    static float now();
    static float unscaledNow();
    static float scale();
    static void setScale(float scale);  // held to 0..kMaximumScale, with a warning when outside
    /// `scale` held to 0..kMaximumScale (not a number: 0).
    static float clampScale(float scale);
    static float fixedDelta();
    static int64_t frame();
};

}  // namespace engine
