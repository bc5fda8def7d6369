// Layout of anchored rectangles against numbers worked out by hand.

#include "UiFixture.h"

namespace engine::test {
namespace {

struct Bounds {
    float x0, y0, x1, y1;
};

void expectBounds(const Rect& r, const Bounds& b, const std::string& what) {
    EXPECT_NEAR(r.min.x, b.x0, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, b.y0, 1e-3f) << what;
    EXPECT_NEAR(r.max().x, b.x1, 1e-3f) << what;
    EXPECT_NEAR(r.max().y, b.y1, 1e-3f) << what;
}

struct ScreenCase {
    const char* name;
    Vec2 screen;
    float match;
    Bounds centred, bottomBand, topRight, nested;
};

// The same four elements on differently sized screens:
//   centred:    anchors at the middle, 200x100, moved by (10, 20)
//   bottomBand: stretched across the bottom quarter, inset 20 left and right, 10 top and bottom
//   topRight:   120x60 hanging from the top-right corner, 16 in from both edges
//   nested:     inside centred, the left half, 5 units in from its left edge, 5 shorter at top and bottom
const ScreenCase kScreens[] = {
    {"reference 1280x720", {1280, 720}, 1.0f,
     {550, 330, 750, 430}, {20, 10, 1260, 170}, {1144, 644, 1264, 704}, {555, 335, 655, 425}},
    {"1920x1080 scales everything by 1.5", {1920, 1080}, 1.0f,
     {825, 495, 1125, 645}, {30, 15, 1890, 255}, {1716, 966, 1896, 1056}, {832.5, 502.5, 982.5, 637.5}},
    {"1440x720 matching height widens the canvas", {1440, 720}, 1.0f,
     {630, 330, 830, 430}, {20, 10, 1420, 170}, {1304, 644, 1424, 704}, {635, 335, 735, 425}},
    {"1440x720 matching width scales by 1.125", {1440, 720}, 0.0f,
     {618.75, 326.25, 843.75, 438.75}, {22.5, 11.25, 1417.5, 168.75}, {1287, 634.5, 1422, 702},
     {624.375, 331.875, 736.875, 433.125}},
};

class Layout : public UiFixture {};

TEST_F(Layout, AnchoredRectanglesOnScreensOfDifferentSizes) {
    GameObject& root = canvas("Canvas");
    GameObject& centred = element("Centred", root, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {200, 100}, {10, 20}});
    GameObject& band = element("Band", root, {Vec2(0.0f), {1.0f, 0.25f}, Vec2(0.5f), {-40, -20}, Vec2(0.0f)});
    GameObject& corner = element("Corner", root, {Vec2(1.0f), Vec2(1.0f), Vec2(1.0f), {120, 60}, {-16, -16}});
    GameObject& nested = element("Nested", centred, {Vec2(0.0f), {0.5f, 1.0f}, {0.0f, 0.5f}, {0, -10}, {5, 0}});
    for (const ScreenCase& c : kScreens) {
        root.getComponent<Canvas>()->matchWidthOrHeight = c.match;
        ui.setScreenSize(c.screen.x, c.screen.y);
        ui.layout();
        expectBounds(screenRectOf(centred), c.centred, std::string(c.name) + ": centred");
        expectBounds(screenRectOf(band), c.bottomBand, std::string(c.name) + ": band");
        expectBounds(screenRectOf(corner), c.topRight, std::string(c.name) + ": corner");
        expectBounds(screenRectOf(nested), c.nested, std::string(c.name) + ": nested");
    }
    // rect() is in canvas units around the pivot, whatever the screen.
    EXPECT_EQ(centred.getComponent<RectTransform>()->rect(), (Rect{{-100, -50}, {200, 100}}));
    EXPECT_EQ(nested.getComponent<RectTransform>()->rect(), (Rect{{0, -45}, {100, 90}}));
}

TEST_F(Layout, CanvasScaleBlendsWidthAndHeightOnALogScale) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{1920, 1080}, 0.0f, 1.5f},
        {{1024, 768}, 1.0f, 768.0f / 720.0f},
        {{1024, 768}, 0.0f, 0.8f},
        {{1024, 768}, 0.5f, 0.9237604f},  // the geometric mean of 0.8 and 1.0667, not their average
    };
    Canvas& c = *canvas("Canvas").getComponent<Canvas>();
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFor(k.screen), k.scale, 1e-5f) << k.screen.x << "x" << k.screen.y << " m=" << k.match;
    }
    c.scaleMode = CanvasScaleMode::ConstantPixelSize;
    c.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(c.scaleFor({1920, 1080}), 2.0f);
}

TEST_F(Layout, TransformScaleAndRotationTurnAboutThePivot) {
    GameObject& root = canvas("Canvas");
    GameObject& wide = element("Wide", root, {Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), {100, 50}, Vec2(0.0f)});
    wide.transform().setLocalScale({2, 1, 1});
    GameObject& turned = element("Turned", root, {Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), {100, 50}, Vec2(0.0f)});
    turned.transform().setLocalEulerAngles({0, 0, 90});
    ui.layout();
    expectBounds(screenRectOf(wide), {640, 360, 840, 410}, "scaled");
    // A quarter turn anticlockwise: the long side now points up from the pivot, the short one to the left.
    expectBounds(screenRectOf(turned), {590, 360, 640, 460}, "rotated");
    // The rotated element takes pointers inside its turned shape only.
    EXPECT_EQ(hitNames({615, 450}), std::vector<std::string>{"Turned"});
    EXPECT_EQ(hitNames({700, 380}), std::vector<std::string>{"Wide"});
}

TEST_F(Layout, ObjectWithoutRectTransformTakesItsParentsRectangle) {
    GameObject& root = canvas("Canvas");
    GameObject& panel = box("Panel", root, {100, 100}, {400, 200});
    GameObject& group = world.createObject("Group", &panel);
    GameObject& inner = element("Inner", group, {Vec2(1.0f), Vec2(1.0f), Vec2(1.0f), {50, 50}, Vec2(0.0f)});
    ui.layout();
    expectBounds(screenRectOf(inner), {450, 250, 500, 300}, "inner");
}

TEST_F(Layout, ScreenPointToLocalPointInRectangle) {
    GameObject& root = canvas("Canvas");
    auto& rt = *element("A", root, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {200, 100}, {10, 20}})
                    .getComponent<RectTransform>();
    Vec2 local;
    EXPECT_FALSE(screenPointToLocalPointInRectangle(rt, {600, 400}, local)) << "not laid out yet";
    ui.layout();
    ASSERT_TRUE(screenPointToLocalPointInRectangle(rt, {600, 400}, local));
    EXPECT_NEAR(local.x, -50.0f, 1e-4f);
    EXPECT_NEAR(local.y, 20.0f, 1e-4f);
    ui.setScreenSize(1920, 1080);
    ui.layout();
    ASSERT_TRUE(screenPointToLocalPointInRectangle(rt, {900, 570}, local));
    EXPECT_NEAR(local.x, -50.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    rt.gameObject().transform().setLocalScale({0, 1, 1});
    ui.layout();
    EXPECT_FALSE(screenPointToLocalPointInRectangle(rt, {900, 570}, local)) << "squashed flat";
}

TEST_F(Layout, InactiveCanvasAndElementsAreLeftOut) {
    GameObject& root = canvas("Canvas");
    GameObject& a = box("A", root, {0, 0}, {10, 10});
    GameObject& b = box("B", root, {0, 0}, {10, 10});
    b.setActive(false);
    ui.layout();
    ASSERT_EQ(ui.elements().size(), 2u);
    EXPECT_EQ(ui.elements()[1].object, &a);
    root.getComponent<Canvas>()->setEnabled(false);
    ui.layout();
    EXPECT_TRUE(ui.elements().empty());
}

}  // namespace
}  // namespace engine::test
