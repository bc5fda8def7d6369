/*
 * Computes how many screen pixels one canvas unit takes, and adds the canvas to the UiSystem on
 * enable and removes it on disable. In a world without a UiSystem both hooks do nothing.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFor(Vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    // A zero or negative side would turn the division or the logarithm into infinity or NaN.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float m = math::clamp01(matchWidthOrHeight);
    // On a 2560x720 screen with the 1280x720 reference the logs are 1 and 0, so m = 0.5 gives
    // 2^0.5, about 1.41.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2((1.0f - m) * logWidth + m * logHeight);
}

void Canvas::onEnable() {
    if (UiSystem* ui = world().system<UiSystem>()) {
        ui->addCanvas(*this);
    }
}

void Canvas::onDisable() {
    if (UiSystem* ui = world().system<UiSystem>()) {
        ui->removeCanvas(*this);
    }
}

}  // namespace engine
