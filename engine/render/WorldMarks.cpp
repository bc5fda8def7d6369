/*
 * Turns a mark's transform and a camera's axes into the quad it is drawn on, and lists the mark
 * components' fields for the reflection registry. billboardFor yields a centre and two half-extent
 * vectors; corners expands them into four points. Nothing is cached here, so a quad holds only for
 * the camera axes and transform it was computed from.
 */
#include "engine/render/WorldMarks.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void Billboard::corners(Vec3 out[4]) const {
    out[0] = centre - halfRight - halfUp;
    out[1] = centre + halfRight - halfUp;
    out[2] = centre + halfRight + halfUp;
    out[3] = centre - halfRight + halfUp;
}

Billboard billboardFor(const Component& mark, const Vec3& offset, const Vec2& size, const Vec3& cameraRight,
                       const Vec3& cameraUp) {
    const Transform& t = mark.transform();
    const Vec3 scale = t.lossyScale();
    Billboard b;
    // The offset is added as it stands, neither rotated nor scaled with the object.
    b.centre = t.position() + offset;
    // Half the size each way from the centre: width 1 under scale 2 gives 1 unit each side,
    // provided cameraRight has unit length.
    b.halfRight = cameraRight * (0.5f * size.x * scale.x);
    b.halfUp = cameraUp * (0.5f * size.y * scale.y);
    return b;
}

void registerWorldMarkTypes() {
    // The static's initialiser runs on the first call only, so later calls define nothing again.
    static const bool done = [] {
        Registry& r = Registry::instance();
        r.define<WorldSprite>("WorldSprite")
            .field("color", &WorldSprite::color)
            .field("size", &WorldSprite::size)
            .field("offset", &WorldSprite::offset)
            .field("round", &WorldSprite::round)
            .field("overlay", &WorldSprite::overlay);
        r.define<WorldBar>("WorldBar")
            .field("fill", &WorldBar::fill)
            .field("fillColor", &WorldBar::fillColor)
            .field("backColor", &WorldBar::backColor)
            .field("size", &WorldBar::size)
            .field("offset", &WorldBar::offset)
            .field("overlay", &WorldBar::overlay);
        r.define<WorldText>("WorldText")
            .field("text", &WorldText::text)
            .field("color", &WorldText::color)
            .field("height", &WorldText::height)
            .field("offset", &WorldText::offset)
            .field("overlay", &WorldText::overlay);
        return true;
    }();
    (void)done;
}

}  // namespace engine
