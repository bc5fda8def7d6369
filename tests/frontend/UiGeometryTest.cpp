// The shapes the interface renderer fills must show the part of an image that Image::covers says is shown (the
// rule the rest of the interface goes by), for every fill method and origin.

#include <gtest/gtest.h>

#include "frontend/UiGeometry.h"

namespace engine {
namespace {

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto side = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool drawnAt(const std::vector<Vec2>& tris, Vec2 p) {
    for (size_t i = 0; i < tris.size(); i += 3) {
        if (inTriangle(p, tris[i], tris[i + 1], tris[i + 2])) {
            return true;
        }
    }
    return false;
}

struct FillCase {
    FillMethod method;
    int32_t origin;
    bool clockwise;
    float amount;
};

TEST(ImageTriangles, CoverWhatTheImageShows) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f},  {FillMethod::Horizontal, 1, true, 0.6f},
        {FillMethod::Vertical, 0, true, 0.25f},   {FillMethod::Vertical, 1, true, 0.9f},
        {FillMethod::Radial360, 0, true, 0.3f},   {FillMethod::Radial360, 1, false, 0.55f},
        {FillMethod::Radial360, 2, true, 0.8f},   {FillMethod::Radial360, 3, false, 0.126f},
        {FillMethod::Radial360, 0, true, 1.0f},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << (c.clockwise ? " cw " : " ccw ") << c.amount);
        Image image;
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        std::vector<Vec2> tris;
        appendImageTriangles(image, tris);
        int mismatches = 0;
        // Sample cell centres (never exactly on a fill edge) over the whole rectangle.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Vec2 p((static_cast<float>(x) + 0.5f) / 40.0f, (static_cast<float>(y) + 0.37f) / 40.0f);
                if (drawnAt(tris, p) != image.covers(p)) {
                    ++mismatches;
                }
            }
        }
        // A fan of straight edges may differ from the exact sweep only in a sliver along its last edge.
        EXPECT_LE(mismatches, 4);
    }
}

TEST(ImageTriangles, EmptyFillDrawsNothingAndSimpleImagesTheWholeRectangle) {
    Image image;
    std::vector<Vec2> tris;
    appendImageTriangles(image, tris);
    ASSERT_EQ(tris.size(), 6u);
    EXPECT_TRUE(drawnAt(tris, {0.01f, 0.99f}));
    EXPECT_TRUE(drawnAt(tris, {0.99f, 0.01f}));

    image.type = ImageType::Filled;
    image.fillAmount = 0.0f;
    tris.clear();
    appendImageTriangles(image, tris);
    EXPECT_TRUE(tris.empty());
}

TEST(TextPlacement, FollowsTheAlignment) {
    const Rect rect{{10.0f, 20.0f}, {200.0f, 100.0f}};
    const Vec2 size(50.0f, 20.0f);
    const struct {
        TextAnchor anchor;
        Vec2 origin;
    } cases[] = {
        {TextAnchor::UpperLeft, {10.0f, 100.0f}},    {TextAnchor::UpperCenter, {85.0f, 100.0f}},
        {TextAnchor::MiddleRight, {160.0f, 60.0f}},  {TextAnchor::MiddleCenter, {85.0f, 60.0f}},
        {TextAnchor::LowerLeft, {10.0f, 20.0f}},     {TextAnchor::LowerRight, {160.0f, 20.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alignedOrigin(c.anchor, rect, size), c.origin) << static_cast<int>(c.anchor);
    }
}

}  // namespace
}  // namespace engine
