#pragma once
// Draws the objects of layer 9 (small scenery that the player's rays ignore) only near the camera.

#include "engine/core/Component.h"

namespace game {

class CameraRenderingScript : public engine::Component {
public:
    static constexpr int kNearOnlyLayer = 9;
    static constexpr float kNearOnlyDistance = 70.0f;

    void start() override;

    static void registerType();
};

}  // namespace game
