#pragma once
// The firing range's temporary camera, until the player character and its rifles land: free look by mouse or
// finger drag or the arrow keys, flight with W/A/S/D (Q/E down and up). It reads only the engine's Input, so it
// runs headless too. Remove it from Range.json when the player arrives.

#include "engine/core/Component.h"

namespace engine {

class RangeCamera final : public Component {
public:
    float moveSpeed = 8.0f;         // units a second
    float lookSpeed = 90.0f;        // degrees a second on the arrow keys
    float dragDegrees = 0.2f;       // degrees per reference pixel of drag
    float minimumHeight = 0.4f;     // keeps the eye above the ground
    float pitchLimit = 85.0f;

    void start() override;
    void update() override;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

/// Registers the frontend's own components (the range camera). Safe to call more than once.
void registerFrontendTypes();

}  // namespace engine
