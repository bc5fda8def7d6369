#pragma once
// The root of an interface. Its rectangle covers the whole screen; elements below it are laid out in canvas
// units and drawn in tree order (later siblings on top), canvases in order of sortingOrder (higher on top).
//
// Scaling: ScaleWithScreenSize lays the interface out at a size whose proportions follow the screen and whose
// scale factor blends how the screen's width and height compare with the reference resolution:
//     scale = 2 ^ ((1 - m) * log2(screenW / refW) + m * log2(screenH / refH)),   m = matchWidthOrHeight
// m = 1 (the default) keeps the interface's height at the reference 720 units whatever the width, so a wider
// phone gets more room at the sides, not smaller buttons; m = 0 keeps the width; values between blend the two
// on a logarithmic scale, so halving one side and doubling the other cancel out. ConstantPixelSize uses
// scaleFactor as is. The canvas covers screenSize / scale canvas units.
//
// A Canvas below another canvas is laid out as an ordinary element of the outer one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 1.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    /// Keys and a gamepad move a focus between this canvas's buttons (arrows or the stick), press it (Enter or
    /// A) and go back (Escape or B); the mouse focuses what it hovers. Off for the in-level controls, whose keys
    /// steer the player.
    bool navigation = false;

    /// Screen pixels per canvas unit for a screen of this size.
    float scaleFor(Vec2 screenSize) const;
    /// The factor of the last layout.
    float scale() const { return scale_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class UiSystem;
    float scale_ = 1.0f;
};

}  // namespace engine
