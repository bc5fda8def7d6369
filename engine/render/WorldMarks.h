#pragma once
// Marks drawn in the world but not part of it: tinted quads (map icons), fill bars (health over a head) and
// short texts (a name, an icon's number). Each faces the camera that draws it and sits at its object's position,
// sized in world units and scaled by the object's scale. Like any renderer they keep to their object's layer, so
// a map icon on a layer only the map camera draws is seen on the map alone.
//
// An `overlay` mark is drawn over the scene (a map icon never hides under a roof); one without is hidden by what
// stands in front of it (a health bar behind a wall).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Where a mark's quad lies: centre and half-extents along the camera's right and up.
struct Billboard {
    Vec3 centre{0.0f};
    Vec3 halfRight{0.0f};
    Vec3 halfUp{0.0f};

    /// Corners counter-clockwise from bottom-left, seen from the camera.
    void corners(Vec3 out[4]) const;
};

/// A mark of `size` world units at `object`'s position (its offset included), facing a camera whose right and up
/// axes are given, scaled by the object's lossy scale in x and y.
Billboard billboardFor(const Component& mark, const Vec3& offset, const Vec2& size, const Vec3& cameraRight,
                       const Vec3& cameraUp);

class WorldSprite final : public Component {
public:
    Color color{1.0f, 0.0f, 0.0f, 1.0f};
    Vec2 size{1.0f, 1.0f};
    Vec3 offset{0.0f};  // from the object's position, world units
    bool round = false;   // a disc inside the quad instead of the full square
    bool overlay = true;
};

class WorldBar final : public Component {
public:
    /// How full, 0..1 (values outside are clamped when drawn).
    float fill = 1.0f;
    Color fillColor{0.1f, 0.85f, 0.2f, 1.0f};
    Color backColor{0.05f, 0.05f, 0.05f, 0.7f};
    Vec2 size{1.0f, 0.12f};
    Vec3 offset{0.0f};
    bool overlay = false;

    float clampedFill() const { return math::clamp01(fill); }
};

class WorldText final : public Component {
public:
    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float height = 0.3f;  // of a line, world units
    Vec3 offset{0.0f};
    bool overlay = false;
};

/// Registers WorldSprite, WorldBar and WorldText. Safe to call more than once; registerRenderTypes calls it.
void registerWorldMarkTypes();

}  // namespace engine
