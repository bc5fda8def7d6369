// World marks under the private Xvfb: a map icon seen only by the camera that draws its layer, over the scene;
// a health bar filled from the left and hidden behind a wall; a name that shows; the navigation mesh's debug view.

#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Render.h"
#include "engine/render/WorldMarks.h"
#include "frontend/SceneRenderer.h"
#include "tests/frontend/AllocationCounter.h"
#include "tests/frontend/FrontendFixture.h"

namespace engine::test {
namespace {

// Draws small scenes through the frontend and judges them by the colours of pixels in a grabbed
// picture. Each test sets up cameras and marks first, then show() attaches the world and runs a
// frame; later changes to a component need only another draw() and a new grab. Pixel positions
// assume a 1280 x 720 picture, whose centre is (640, 360). Which camera sees a mark is settled by
// the mark's layer and the camera's culling mask.
constexpr int kMapLayer = 11;

// The tests never set the colours of icons or bar fills, so these bands match the components'
// defaults, with slack for blending and filtering.
bool red(Picture::Rgb c) { return c.r > 180 && c.g < 70 && c.b < 70; }
bool green(Picture::Rgb c) { return c.g > 150 && c.r < 70 && c.b < 90; }
bool dark(Picture::Rgb c) { return c.r + c.g + c.b < 60; }

class WorldMarks : public RendererTest {
protected:
    void SetUp() override {
        resetStatics();
        registerRenderTypes();
        registerPhysicsTypes();
        RendererTest::SetUp();
    }

    /// A camera at `position` looking along +Z (or straight down for the map), black background.
    Camera& camera(const char* name, const Vec3& position, int32_t mask, bool map) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        auto* c = o.addComponent<Camera>();
        // A mask holds one bit per layer, whereas mark() takes the layer's number: layer 11 is
        // seen when bit 1 << 11 is set, and -1 sees every layer.
        c->cullingMask = mask;
        c->clearFlags = CameraClear::SolidColor;
        c->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        if (map) {
            o.transform().setEulerAngles({90, 0, 0});
            c->orthographic = true;
            c->orthographicSize = 10.0f;
            c->depth = 2.0f;
            c->viewport = {0.75f, 0.0f, 0.25f, 0.25f};  // bottom-right corner
        } else {
            o.setTag("MainCamera");
        }
        return *c;
    }

    // Gives back a bare object so that the caller can add the sprite, bar or text under test.
    GameObject& mark(const char* name, const Vec3& position, int layer) {
        GameObject& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        return o;
    }

    // Call it after the scene is built and once per test; attaching is not repeated for later
    // frames.
    void show() {
        frontend->attach(world, nullptr);
        frontend->run(1);
    }

    World world;
};

TEST_F(WorldMarks, AMapIconShowsOnlyInTheMapCameraAndOverTheScene) {
    camera("Main", {0, 1, -10}, ~(1 << kMapLayer), false);
    // The shift binds tighter than the bar, so the mask is 2048 + 1: the map layer and layer 0,
    // where the roof lies. Without layer 0 the roof could not hide the icon in the second half.
    Camera& map = camera("Map", {0, 100, 0}, 1 << kMapLayer | 1, true);
    GameObject& roof = world.createObject("Roof");
    roof.transform().setPosition({0, 5, 0});
    // At height 5 the 4 x 4 roof lies between the map camera at 100 and the 3 x 3 icon at 0, and
    // covers it completely.
    roof.transform().setLocalScale({4, 0.5f, 4});
    auto* mesh = roof.addComponent<MeshRenderer>();
    mesh->color = {0.2f, 0.2f, 0.9f, 1.0f};
    mesh->unlit = true;
    auto* icon = mark("Icon", {0, 0, 0}, kMapLayer).addComponent<WorldSprite>();  // under the roof
    icon->size = {3, 3};
    show();
    Picture p = grab();
    // The map's viewport is 320 x 180 at the bottom right; its centre is the icon.
    EXPECT_TRUE(red(p.at(1120, 630))) << "the icon over the roof on the map";
    EXPECT_FALSE(red(p.at(640, 360))) << "the main view leaves the map layer out";
    EXPECT_GT(frontend->sceneRenderer().stats().marks, 0);
    // Without overlay the roof hides it.
    icon->overlay = false;
    // The renderer takes up the changed overlay flag on the next draw, with no new attach.
    frontend->draw();
    p = grab();
    EXPECT_FALSE(red(p.at(1120, 630)));
    (void)map;
}

TEST_F(WorldMarks, AHealthBarFillsFromTheLeftAndHidesBehindAWall) {
    camera("Main", {0, 0, -10}, -1, false);
    auto* bar = mark("Bar", {0, 0, 0}, 0).addComponent<WorldBar>();
    bar->size = {4, 1};
    // The bar spans x = -2 to 2, so half full ends at the centre of the screen, which is why the
    // samples sit 60 pixels to either side.
    bar->fill = 0.5f;
    bar->backColor = {0.0f, 0.0f, 0.0f, 1.0f};
    show();
    Picture p = grab();
    // 4 units at 10 units away with a 60° view span 4 / (2 * 10 * tan 30°) of 720 pixels: about 250.
    EXPECT_TRUE(green(p.at(640 - 60, 360)));
    EXPECT_TRUE(dark(p.at(640 + 60, 360))) << "the empty half shows the back";
    bar->fill = 1.5f;  // clamped: full
    frontend->draw();
    p = grab();
    EXPECT_TRUE(green(p.at(640 + 100, 360)));
    // A full bar reaches about 125 pixels from the centre, so +100 is inside and +160 outside.
    // Unclamped, a fill of 1.5 would stretch to about +249 and turn this pixel green.
    EXPECT_FALSE(green(p.at(640 + 160, 360))) << "no further than the bar's own width";
    GameObject& wall = world.createObject("Wall");
    // Between the camera at -10 and the bar at 0. Seven units away the view is about 8 units high,
    // so a wall of 10 covers the centre with room to spare.
    wall.transform().setPosition({0, 0, -3});
    wall.transform().setLocalScale({10, 10, 0.5f});
    wall.addComponent<MeshRenderer>()->color = {0.6f, 0.6f, 0.6f, 1.0f};
    frontend->draw();
    p = grab();
    EXPECT_FALSE(green(p.at(640, 360)));
}

TEST_F(WorldMarks, ANameShowsOverItsAgentAndABlankOneDrawsNothing) {
    camera("Main", {0, 0, -5}, -1, false);
    auto* name = mark("Name", {0, 0, 0}, 0).addComponent<WorldText>();
    name->text = "ALPHA";
    name->height = 1.0f;
    name->overlay = true;
    show();
    Picture p = grab();
    int lit = 0;
    // Takes every second pixel of one row through the letters, 140 samples in all. Gaps between
    // strokes stay dark, so the test asks for more than ten lit ones rather than an exact count.
    for (int x = 500; x < 780; x += 2) {
        lit += p.at(x, 360).r > 150 ? 1 : 0;
    }
    EXPECT_GT(lit, 10);
    name->text.clear();
    frontend->draw();
    p = grab();
    // A single colour means nothing but the cleared background is left; one leftover glyph pixel
    // would add another.
    EXPECT_EQ(p.distinctColours(), 1);
}

TEST_F(WorldMarks, TheNavigationMeshShowsInTheMainViewWhenItsDebugViewIsOn) {
    Camera& main = camera("Main", {0, 8, -12}, -1, false);
    main.transform().setEulerAngles({30, 0, 0});
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // The ground has a collider but no mesh renderer: the navigation build has a surface to work
    // on, yet the picture shows nothing there until the debug view is on.
    ground.addComponent<BoxCollider>()->setSize({20, 1, 20});
    NavSystem& nav = world.addSystem<NavSystem>();
    ASSERT_TRUE(nav.build(world));
    show();
    const Picture::Rgb before = grab().average(540, 380, 200, 100);
    nav.showDebug = true;
    frontend->draw();
    const Picture::Rgb after = grab().average(540, 380, 200, 100);
    EXPECT_GT(after.b, before.b + 60) << "the mesh tints the ground it covers";
}

TEST_F(WorldMarks, AWarmFrameOfIconsBarsNamesAndTheMeshAllocatesNothing) {
    // The two masks share no layer, so the icons are drawn by the map camera alone and the bars
    // and names by the main one, and no mark is counted twice.
    camera("Main", {0, 3, -15}, ~(1 << kMapLayer), false);
    camera("Map", {0, 100, 0}, 1 << kMapLayer, true);
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->setSize({30, 1, 30});
    NavSystem& nav = world.addSystem<NavSystem>();
    ASSERT_TRUE(nav.build(world));
    nav.showDebug = true;
    for (int i = 0; i < 6; ++i) {
        const Vec3 at(float(i) * 3.0f - 8.0f, 0, float(i));
        mark("Icon", at, kMapLayer).addComponent<WorldSprite>()->round = i % 2 == 0;
        mark("Bar", at + Vec3(0, 2, 0), 0).addComponent<WorldBar>()->fill = float(i) / 6.0f;
        mark("Name", at + Vec3(0, 2.4f, 0), 0).addComponent<WorldText>()->text = "Agent " + std::to_string(i);
    }
    show();
    // An extra frame before counting lets buffers and cached glyphs reach their working size, so
    // the ten frames below measure the steady state.
    frontend->draw();
    const long before = frontend_test::allocationCount();
    for (int i = 0; i < 10; ++i) {
        frontend->draw();
    }
    EXPECT_EQ(frontend_test::allocationCount() - before, 0);
    // Six icons on the map; in view six bar backs, five fills (the first bar is empty) and six names.
    EXPECT_EQ(frontend->sceneRenderer().stats().marks, 6 + 6 + 5 + 6);
}

}  // namespace
}  // namespace engine::test
