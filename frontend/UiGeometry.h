#pragma once
// The shapes the interface renderer fills, as plain geometry so that tests can check them without a GL context.

#include <vector>

#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Appends the triangles (three points each, in fractions of the element's rectangle, 0..1 on each axis) that
/// show `image`: its filled part for a linear fill, a fan from the centre for a radial one, the whole rectangle
/// otherwise. Nothing for an empty fill. Two pictures are drawn as shapes, since the game ships no image files:
/// "crosshair" (four arms around a gap and a centre dot) and "scope" (the rectangle dark outside a round lens,
/// with a thin cross over the lens). `size` is the rectangle's size in canvas units, which keeps lines thin and
/// the lens round on any rectangle.
void appendImageTriangles(const Image& image, std::vector<Vec2>& out, Vec2 size = Vec2(1.0f));

/// The lower-left corner of a block of text `size` big placed in `rect` by `alignment` (both in the same units).
Vec2 alignedOrigin(TextAnchor alignment, const Rect& rect, Vec2 size);

}  // namespace engine
