#pragma once
// What an interface element shows: a picture (Image) or a line of text (Text). Graphics are also what pointer
// hit tests find: a graphic with raycastTarget set takes pointers over its element's rectangle, even where it is
// transparent, so an invisible image makes a touch area.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    /// Multiplies color when drawn; widgets use it for their pressed and disabled looks so that the game's own
    /// colour is never overwritten.
    Color tint;

    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    std::string sprite;  // a picture by name; empty draws a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    // 1 right, 2 top, 3 left.
    int32_t fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1, for Filled images
    bool fillClockwise = true;  // Radial360

    /// The shown part of the element for a linear fill, in fractions of the rectangle (0..1 on each axis). The
    /// whole rectangle when not filled; for a radial fill too (see covers).
    Rect filledFraction() const;
    /// Whether the point at these fractions of the rectangle is shown, for every fill method.
    bool covers(Vec2 fraction) const;
};

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
public:
    std::string text;
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
