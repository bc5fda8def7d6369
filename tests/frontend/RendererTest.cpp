// The renderer under a private Xvfb with Mesa's software GL: the range as a player sees it, the interface where
// its layout puts it, cameras drawn by depth with their masks and distances, particle looks, an allocation-free
// frame, and the executable's screenshots.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Application.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "frontend/SceneRenderer.h"
#include "tests/frontend/AllocationCounter.h"
#include "tests/frontend/FrontendFixture.h"

namespace engine::test {
namespace {

// The colour tests use wide limits rather than exact values, so that lighting, blending and edge
// smoothing do not upset them.
bool nearWhite(Picture::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool reddish(Picture::Rgb c) { return c.r > 180 && c.g < 60 && c.b < 60; }
bool greenish(Picture::Rgb c) { return c.g > 150 && c.r < 60 && c.b < 60; }
bool bluish(Picture::Rgb c) { return c.b > 150 && c.r < 60 && c.g < 60; }
// Ranges from 0 for black to 765 for white; the brightness limits in the tests below are on this
// scale.
int brightness(Picture::Rgb c) { return c.r + c.g + c.b; }

/// Loads a PNG; {0, 0} when it does not load.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (s == nullptr) {
        return {0, 0};
    }
    // The size is copied out before the surface is freed.
    const std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// --- the range ---

class RangeRendering : public RendererTest {
protected:
    // The base class's skip does not leave this function, so without the check the code below
    // would use a null frontend.
    void SetUp() override {
        RendererTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        app = rangeApplication(dataDir.path(), /*headless=*/false, out, err);
        ASSERT_TRUE(app->start()) << err.str();
        frontend->attach(app->world(), &app->console());
    }
    // The frontend is attached to this application's world. TearDown() drops the frontend before
    // these members are destroyed, so the world outlives it.
    TempDir dataDir;
    std::ostringstream out, err;
    std::unique_ptr<ridgeshot::Application> app;
};

TEST_F(RangeRendering, ShowsSkyAboveGroundAndTheInterfaceWhereItsLayoutPutsIt) {
    frontend->run(3);
    const Picture p = grab();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // A blank picture, or one with only a few flat areas, fails here before the finer checks.
    EXPECT_GT(p.distinctColours(), 40);

    // The camera looks level down range: sky fills the upper part, the ground the lower part.
    const Picture::Rgb sky = p.average(400, 110, 480, 40);
    EXPECT_GT(sky.b, sky.r + 40);
    EXPECT_GT(sky.b, sky.g);
    const Picture::Rgb ground = p.average(400, 500, 480, 100);
    // Ground and sky are compared with each other rather than with fixed colours, so the scene's
    // shades can change a little without breaking the test.
    EXPECT_GE(ground.r, ground.b);
    EXPECT_LT(ground.b, sky.b - 40);

    // The crosshair's arms around the centre, a gap between them and the centre dot.
    EXPECT_TRUE(nearWhite(p.at(628, 359))) << "left arm";
    EXPECT_TRUE(nearWhite(p.at(652, 360))) << "right arm";
    EXPECT_TRUE(nearWhite(p.at(640, 348))) << "top arm";
    EXPECT_TRUE(nearWhite(p.at(639, 372))) << "bottom arm";
    // Four pixels up and four left of the centre at (640, 360): off the lines of both arms and
    // outside the dot.
    EXPECT_FALSE(nearWhite(p.at(636, 356))) << "between the arms";
    EXPECT_TRUE(nearWhite(p.at(640, 360))) << "centre dot";
    // The fire button, a light square on the right where the thumb rests, with its label inside.
    const Picture::Rgb fire = p.average(1070, 460, 30, 30);
    EXPECT_GT(brightness(fire), brightness(ground) + 40);
    int lightInFire = 0;
    // Walks one row across the button and counts near-white pixels. More than five means the row
    // crosses the letters, without tying the test to their exact places.
    for (int x = 1080; x < 1180; ++x) {
        lightInFire += nearWhite(p.at(x, 520)) ? 1 : 0;
    }
    EXPECT_GT(lightInFire, 5) << "the FIRE label";
}

TEST_F(RangeRendering, BatchesTheSceneryOnceAndDrawsMovingMeshesInAFewInstancedCalls) {
    frontend->run(2);
    const SceneRenderer::Stats& stats = frontend->sceneRenderer().stats();
    // Two frames were drawn but the static batches were built once, so they are kept from frame to
    // frame.
    EXPECT_EQ(stats.staticRebuilds, 1);
    // The counts add up over the player's cameras: the main view and the mini-map draw the scenery, the weapon
    // camera only the rifle in hand.
    EXPECT_EQ(stats.cameras, 3);
    // The range's 200 static meshes go out in cells and the ground's tiles.
    EXPECT_GT(stats.staticBatches, 0);
    EXPECT_LT(stats.staticBatches, 150);
    // The targets' and plates' parts in each view, the rifle in hand and its hands; the nineteen rifles not in hand
    // are inactive and cost nothing. Parts of one shape share a call.
    EXPECT_GT(stats.meshes, 10);
    EXPECT_LE(stats.meshes, 90);
    // What is left after the static batches must stay under half the number of moving meshes: 60
    // meshes have to go out in fewer than 30 calls.
    EXPECT_LT(stats.drawCalls - stats.staticBatches, stats.meshes / 2);
    EXPECT_GT(stats.particles, 0);  // the burn barrel
}

TEST_F(RangeRendering, AWarmFrameAllocatesNothing) {
    // The warm-up lets buffers that grow on demand reach their lasting size. The count below
    // covers draw() alone.
    frontend->run(30);
    const long before = frontend_test::allocationCount();
    for (int i = 0; i < 20; ++i) {
        frontend->draw();
    }
    EXPECT_EQ(frontend_test::allocationCount() - before, 0);
}

TEST_F(RangeRendering, TheConsoleTakesScreenshots) {
    const auto file = dataDir.path() / "console.png";
    // No frame has been run in this test, so the command has to produce the picture by itself.
    EXPECT_EQ(app->console().execute("screenshot " + file.string()), RunResult::Ok);
    EXPECT_EQ(pngSize(file), std::make_pair(1280, 720));
    // A file that cannot be written must show in the command's result, not pass as Ok.
    EXPECT_EQ(app->console().execute("screenshot /no/such/folder/x.png"), RunResult::BadScript);
}

// --- worlds built in code ---

class SmallWorld : public RendererTest {
protected:
    // The base class runs last, so no check for a skip is needed here; a skipped SetUp also keeps
    // the test body from running.
    void SetUp() override {
        registerRenderTypes();
        registerUiTypes();
        resetStatics();
        UiSystem::install(world);
        RendererTest::SetUp();
    }
    // In the mask, bit n admits layer n, so -1 admits every layer. The opaque black background
    // gives untouched pixels a brightness of 0, which several tests rely on.
    Camera& camera(const char* name, float depth, CameraClear clear, int32_t mask) {
        GameObject& o = world.createObject(name);
        auto* c = o.addComponent<Camera>();
        c->depth = depth;
        c->clearFlags = clear;
        c->cullingMask = mask;
        c->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return *c;
    }
    // Unlit, so the colour reaches the picture without any light in the world. Tests about
    // lighting switch this off again.
    GameObject& cube(const char* name, Vec3 position, float size, Color color, int layer) {
        GameObject& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.transform().setLocalScale(Vec3(size));
        auto* m = o.addComponent<MeshRenderer>();
        m->color = color;
        m->unlit = true;
        return o;
    }
    // The world must be filled before this call if the first frame is to show it. Later changes
    // need only another draw().
    void show() {
        frontend->attach(world, nullptr);
        frontend->run(1);
    }
    World world;
};

TEST_F(SmallWorld, TheWeaponCameraDrawsOverTheMainOneAndEachKeepsToItsLayersAndDistances) {
    // The two masks complement each other: this camera sees everything but layer 8, the weapon
    // camera layer 8 alone.
    Camera& main = camera("Main", 0.0f, CameraClear::SolidColor, ~(1 << 8));
    camera("Weapon", 1.0f, CameraClear::DepthOnly, 1 << 8);
    cube("Wall", {0.0f, 0.0f, 5.0f}, 2.0f, {0.0f, 1.0f, 0.0f, 1.0f}, 0);
    cube("Rifle", {0.0f, 0.0f, 8.0f}, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 8);       // behind the wall, yet on top
    cube("Far Crate", {-10.0f, 0.0f, 30.0f}, 3.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 3);  // left of the wall
    // The crate stands more than 30 units away, so a limit of 20 on its layer hides it.
    main.layerCullDistances[3] = 20.0f;
    show();
    Picture p = grab();
    EXPECT_TRUE(bluish(p.at(640, 360))) << "the weapon camera cleared only depth and drew last";
    // With a 60° view the rifle's front face reaches about 42 pixels from the centre and the
    // wall's about 156, so a point 60 pixels up is on the wall and off the rifle.
    EXPECT_TRUE(greenish(p.at(640, 300))) << "the wall around the rifle";
    const Vec3 crate = main.worldToScreenPoint({-10.0f, 0.0f, 30.0f}, Vec2(1280.0f, 720.0f));
    // Screen points count y from the bottom and pictures count rows from the top, hence the flip.
    // The tests below do the same.
    const int cx = static_cast<int>(crate.x), cy = 720 - static_cast<int>(crate.y);
    EXPECT_EQ(brightness(p.at(cx, cy)), 0) << "beyond its layer's distance";

    main.layerCullDistances[3] = 0.0f;  // back to the far plane
    // The limit is read again for each frame; the world need not be attached anew.
    frontend->draw();
    p = grab();
    EXPECT_TRUE(reddish(p.at(cx, cy)));
}

TEST_F(SmallWorld, ACameraDrawsOnlyIntoItsViewport) {
    Camera& left = camera("Left", 0.0f, CameraClear::SolidColor, -1);
    left.backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    // Left, bottom, width and height as fractions of the window: half of 1280 puts the border
    // between the two cameras at x = 640.
    left.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
    Camera& right = camera("Right", 0.0f, CameraClear::SolidColor, -1);
    right.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    show();
    const Picture p = grab();
    EXPECT_TRUE(reddish(p.at(100, 360)));
    // Five pixels to either side of the border, near the top and the bottom, so a camera that
    // spills over or falls short is caught.
    EXPECT_TRUE(reddish(p.at(635, 10)));
    EXPECT_TRUE(bluish(p.at(645, 710)));
    EXPECT_TRUE(bluish(p.at(1200, 360)));
}

TEST_F(SmallWorld, EveryParticleLookShows) {
    camera("Main", 0.0f, CameraClear::SolidColor, -1);
    GameObject& emitter = world.createObject("Effect");
    emitter.transform().setPosition({0.0f, 0.0f, 4.0f});
    auto* fx = emitter.addComponent<ParticleSystem>();
    // Off, so that the picture before play() is black and the one after it shows the effect.
    fx->playOnAwake = false;
    fx->startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    // Without speed the particles stay at the emitter, in the middle of the picture where the test
    // samples, and their long lifetime keeps them there.
    fx->startSpeed = 0.0f;
    fx->startSize = 0.6f;
    fx->startLifetime = 10.0f;
    fx->burstCount = 5;
    frontend->attach(world, nullptr);
    // Coins has to remain the last look: one added after it would not be covered by this loop.
    for (int look = 0; look <= static_cast<int>(ParticleLook::Coins); ++look) {
        SCOPED_TRACE(EnumTraits<ParticleLook>::info().nameOf(look));
        fx->look = static_cast<ParticleLook>(look);
        // Removes the particles of the look before, which would otherwise light up the check that
        // nothing shows yet.
        fx->clear();
        frontend->draw();
        EXPECT_EQ(brightness(grab().at(640, 360)), 0) << "nothing before it plays";
        fx->play();
        frontend->draw();
        EXPECT_GT(brightness(grab().at(640, 360)), 150);
    }
}

TEST_F(SmallWorld, APointLightLightsTheMiddleOfAWideFloorAndADirectionalLightEveryPartOfIt) {
    Camera& main = camera("Main", 0.0f, CameraClear::SolidColor, -1);
    main.transform().setPosition({0.0f, 12.0f, 0.0f});
    main.transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    GameObject& floor = cube("Floor", {0.0f, 0.0f, 0.0f}, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0);
    floor.transform().setLocalScale({60.0f, 0.1f, 60.0f});  // its corners far outside the light's reach
    // cube() makes unlit objects, on which a light would have no effect.
    floor.getComponent<MeshRenderer>()->unlit = false;
    GameObject& lamp = world.createObject("Lamp");
    lamp.transform().setPosition({0.0f, 2.0f, 0.0f});
    auto* bulb = lamp.addComponent<Light>();
    bulb->type = LightType::Point;
    bulb->color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The lamp hangs 2 above the floor, so its reach along the floor is √(6² - 2²), about 5.7
    // units. The edge sample, about 10 units out, lies well beyond it.
    bulb->range = 6.0f;
    show();
    const Picture lit = grab();
    const int middle = brightness(lit.at(640, 360));
    const int edge = brightness(lit.at(100, 360));  // about 10 units from the lamp
    EXPECT_GT(middle, edge + 200) << "per pixel, not only at the floor's far corners";

    // With the lamp off, the sun alone has to brighten the edge, which is still measured against
    // its value from the first picture.
    lamp.setActive(false);
    GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // shining straight down
    sun.addComponent<Light>()->color = {1.0f, 1.0f, 1.0f, 1.0f};
    frontend->draw();
    const Picture day = grab();
    EXPECT_GT(brightness(day.at(100, 360)), edge + 200);
    // A directional light does not weaken with distance, so the edge and the middle should match
    // but for rounding.
    EXPECT_NEAR(brightness(day.at(100, 360)), brightness(day.at(640, 360)), 6) << "the same everywhere";
}

TEST_F(SmallWorld, TheSkyShowsOnlyWhereNothingIsDrawnAndBehindWhatIsSeeThrough) {
    // With Skybox the colour comes from the scene's settings, so the black background that
    // camera() sets should not show.
    Camera& main = camera("Main", 0.0f, CameraClear::Skybox, -1);
    world.createObject("Settings").addComponent<RenderSettings>()->skyColor = {0.0f, 0.0f, 1.0f, 1.0f};
    cube("Wall", {-2.0f, 0.0f, 6.0f}, 2.0f, {0.0f, 1.0f, 0.0f, 1.0f}, 0);
    cube("Glass", {2.0f, 0.0f, 6.0f}, 2.0f, {1.0f, 0.0f, 0.0f, 0.5f}, 0);
    show();
    const Picture p = grab();
    const Vec3 wall = main.worldToScreenPoint({-2.0f, 0.0f, 6.0f}, {1280, 720});
    const Vec3 glass = main.worldToScreenPoint({2.0f, 0.0f, 6.0f}, {1280, 720});
    EXPECT_TRUE(greenish(p.at(static_cast<int>(wall.x), 720 - static_cast<int>(wall.y))));
    const Picture::Rgb through = p.at(static_cast<int>(glass.x), 720 - static_cast<int>(glass.y));
    // The wall ends at x = -1 and the glass begins at x = 1, so the middle of the picture is free
    // of both.
    const Picture::Rgb sky = p.at(640, 360);  // between the two, at the horizon
    EXPECT_GT(through.r, sky.r + 40) << "the glass's own red over the sky";
    // The glass has no blue of its own. Blended over black it would give 0; half of the sky's blue
    // passes the limit of a third.
    EXPECT_GT(through.b, sky.b / 3) << "with the sky behind it, not the cleared black";
    EXPECT_GT(brightness(sky), 200);
}

TEST_F(SmallWorld, RoundMeshesAreDrawnCoarseOnlyWhereTheyAreSmallOnScreen) {
    Camera& main = camera("Main", 0.0f, CameraClear::SolidColor, -1);
    GameObject& ball = cube("Ball", {0.0f, 0.0f, 0.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0);
    ball.getComponent<MeshRenderer>()->shape = PrimitiveShape::Sphere;
    struct Case {
        const char* what;
        float distance;
        float fieldOfView;
        bool orthographic;
        float orthographicSize;
        float size;
        bool coarse;
    };
    // What counts is the size on screen. With 720 rows a 2-unit ball covers about 125 pixels at 10
    // units, 16 at 80, and 86 at 80 through the 12° view. The 0.2-unit ball covers about 62, 12
    // and 68 in its three cases. With an orthographic camera distance plays no part, only
    // orthographicSize.
    const Case cases[] = {
        {"near", 10.0f, 60.0f, false, 0.0f, 2.0f, false},
        {"far", 80.0f, 60.0f, false, 0.0f, 2.0f, true},
        {"far through a scope", 80.0f, 12.0f, false, 0.0f, 2.0f, false},
        {"a close map", 80.0f, 60.0f, true, 8.0f, 2.0f, false},
        {"a wide map", 80.0f, 60.0f, true, 60.0f, 2.0f, true},
        {"a hand-sized ball close by", 2.0f, 60.0f, false, 0.0f, 0.2f, false},
        {"a hand-sized ball as far as the big one near", 10.0f, 60.0f, false, 0.0f, 0.2f, true},
        {"a hand-sized ball through a scope", 10.0f, 12.0f, false, 0.0f, 0.2f, false},
    };
    // Attached once; each case then changes the same ball and camera and draws again.
    frontend->attach(world, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ball.transform().setPosition({0.0f, 0.0f, c.distance});
        ball.transform().setLocalScale(Vec3(c.size));
        main.fieldOfView = c.fieldOfView;
        main.orthographic = c.orthographic;
        main.orthographicSize = c.orthographicSize;
        frontend->draw();
        EXPECT_EQ(frontend->sceneRenderer().stats().meshes, 1);
        // The ball is the only mesh, so this count tells which detail it was drawn with.
        EXPECT_EQ(frontend->sceneRenderer().stats().coarse, c.coarse ? 1 : 0);
        EXPECT_GT(brightness(grab().at(640, 360)), 600) << "drawn either way";
    }
}

TEST_F(SmallWorld, SceneryWiderThanACellIsCutIntoTilesSoTheCellsAroundItStillCullAndCoarsen) {
    Camera& main = camera("Main", 0.0f, CameraClear::SolidColor, -1);
    main.transform().setPosition({0.0f, 2.0f, -40.0f});
    // Builds on cube(), then sets the scale per axis, the shape and the static flag, which sends
    // the object through the batches instead of drawing it as a moving mesh.
    const auto scenery = [&](const char* name, Vec3 position, Vec3 scale, PrimitiveShape shape) -> GameObject& {
        GameObject& o = cube(name, position, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0);
        o.transform().setLocalScale(scale);
        auto* m = o.getComponent<MeshRenderer>();
        m->shape = shape;
        m->isStatic = true;
        return o;
    };
    // The floor stands under the tree, which is 50 units ahead; another tree stands behind.
    scenery("Floor", {10.0f, -1.0f, 10.0f}, {200.0f, 0.1f, 200.0f}, PrimitiveShape::Cube);
    // Three units across at 50 units' depth is about 37 pixels, small enough for coarse detail. If
    // the floor formed one batch with the tree, the nearby floor could hold the tree at fine
    // detail.
    scenery("Tree", {10.0f, 2.0f, 10.0f}, Vec3(3.0f), PrimitiveShape::Sphere);
    GameObject& behind = scenery("Tree Behind", {10.0f, 2.0f, -60.0f}, Vec3(3.0f), PrimitiveShape::Sphere);
    show();
    // A copy, not a reference: the next draw changes the renderer's own numbers, and these are
    // compared with them below.
    const SceneRenderer::Stats seen = frontend->sceneRenderer().stats();
    EXPECT_EQ(seen.coarse, 1) << "the far tree, at coarse detail";
    // The floor's tiles in view and the tree ahead; the tiles behind the camera are culled with the tree there.
    EXPECT_GT(seen.staticBatches, 1);
    // The upper limit fails if tiles outside the view are sent as well.
    EXPECT_LT(seen.staticBatches, 8 * 8);
    EXPECT_GT(brightness(grab().at(640, 600)), 600) << "the floor below the view";

    behind.setActive(false);
    frontend->draw();
    // Switching off a static object makes the batches out of date, so the count goes from one
    // rebuild to two.
    EXPECT_EQ(frontend->sceneRenderer().stats().staticRebuilds, 2);
    EXPECT_EQ(frontend->sceneRenderer().stats().staticBatches, seen.staticBatches) << "the tree behind was culled";
    // Equal counts with and without the tree behind show that it had cost no triangles in the
    // first frame either.
    EXPECT_EQ(frontend->sceneRenderer().stats().triangles, seen.triangles);
}

TEST_F(SmallWorld, APointLightShadesPerPixelOnlyTheGroundRoundItAndLeavesNoSeamWhereItsReachEnds) {
    Camera& main = camera("Main", 0.0f, CameraClear::SolidColor, -1);
    main.transform().setPosition({0.0f, 30.0f, 0.0f});
    main.transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // straight down on a wide static floor
    GameObject& floor = cube("Floor", {0.0f, 0.0f, 0.0f}, 1.0f, {0.8f, 0.8f, 0.8f, 1.0f}, 0);
    floor.transform().setLocalScale({150.0f, 0.1f, 150.0f});
    auto* mesh = floor.getComponent<MeshRenderer>();
    mesh->unlit = false;
    mesh->isStatic = true;
    // The ambient light keeps the floor above black everywhere, so a brightness of 0 further down
    // can only mean a gap between tiles.
    world.createObject("Settings").addComponent<RenderSettings>()->ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
    GameObject& lamp = world.createObject("Lamp");
    lamp.transform().setPosition({6.0f, 1.0f, 4.0f});
    auto* bulb = lamp.addComponent<Light>();
    bulb->type = LightType::Point;
    bulb->color = {1.0f, 1.0f, 1.0f, 1.0f};
    bulb->intensity = 2.0f;
    // At a height of 1 this reaches just under 5 units along a floor 150 wide, so many tiles get
    // nothing from the lamp.
    bulb->range = 5.0f;
    show();
    const Picture p = grab();
    const SceneRenderer::Stats& stats = frontend->sceneRenderer().stats();
    EXPECT_GT(stats.pixelLit, 0);
    EXPECT_LT(stats.pixelLit, stats.drawCalls) << "the tiles out of the lamp's reach stay vertex-lit";
    // A quarter of the picture is 230400 pixels. Shading whole tiles per pixel, instead of a
    // rectangle round the lamp, could go over that.
    EXPECT_LT(stats.pixelLitArea, 1280 * 720 / 4) << "and of the tiles under it, only round the lamp";
    // Across the screen through the lamp: bright under it, the plain ambient level beyond its reach, and the same
    // level on every pixel there, inside the lamp's rectangle on screen or outside it.
    const Vec3 under = main.worldToScreenPoint({6.0f, 0.05f, 4.0f}, {1280, 720});
    const int row = 720 - static_cast<int>(under.y);
    // Column 20 looks at floor some 36 units from the lamp, so it gives the plain ambient level.
    const int unlit = brightness(p.at(20, row));
    EXPECT_GT(brightness(p.at(static_cast<int>(under.x), row)), unlit + 150);
    for (int x = 0; x < 1280; x += 3) {
        const Picture::Rgb c = p.at(x, row);
        EXPECT_GT(brightness(c), 0) << "nothing left undrawn at " << x;
        // A pixel covers 2 * 30 * tan(30°) / 720 units of the floor 30 units below.
        const float unitsFromLamp = std::abs(static_cast<float>(x) - under.x) * (60.0f * std::tan(0.5236f) / 720.0f);
        // Starts half a unit past the range, so the last of the falloff is not mistaken for a
        // seam.
        if (unitsFromLamp > 5.5f) {
            // Three steps out of 765 leave room for rounding only; a visible edge between
            // per-pixel and per-vertex shading would go past it.
            EXPECT_NEAR(brightness(c), unlit, 3) << "beyond the lamp's reach at " << x;
        }
    }
}

TEST_F(SmallWorld, WhatTheFogHidesEntirelyIsNotDrawnAndWhatItVeilsIs) {
    const Color fogColor{0.2f, 0.3f, 0.4f, 1.0f};
    Camera& main = camera("Main", 0.0f, CameraClear::SolidColor, -1);
    // The background matches the fog, so a cube that is left out looks the same as one the fog
    // covers fully. The pixel shows that nothing is missed, the mesh count that nothing was drawn.
    main.backgroundColor = fogColor;
    auto* settings = world.createObject("Settings").addComponent<RenderSettings>();
    settings->fog = true;
    settings->fogColor = fogColor;
    settings->fogDensity = 0.05f;  // nothing shows through past 50 units
    cube("Near", {-4.0f, 0.0f, 20.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0);
    cube("Far", {8.0f, 0.0f, 80.0f}, 4.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0);
    show();
    EXPECT_EQ(frontend->sceneRenderer().stats().meshes, 1);
    const Picture p = grab();
    const Vec3 far = main.worldToScreenPoint({8.0f, 0.0f, 80.0f}, {1280, 720});
    const Picture::Rgb there = p.at(static_cast<int>(far.x), 720 - static_cast<int>(far.y));
    // The fog colour in bytes: 0.2 * 255 = 51 for red and 0.4 * 255 = 102 for blue.
    EXPECT_NEAR(there.r, 51, 1);
    EXPECT_NEAR(there.b, 102, 1);
    const Vec3 near = main.worldToScreenPoint({-4.0f, 0.0f, 20.0f}, {1280, 720});
    // Pure fog has a brightness of about 230 and the white cube 765, so 400 lies between hidden
    // and clear.
    EXPECT_GT(brightness(p.at(static_cast<int>(near.x), 720 - static_cast<int>(near.y))), 400) << "veiled, not hidden";

    settings->fog = false;
    // Without fog both cubes count, so it was the fog and not the distance that removed the far
    // one.
    frontend->draw();
    EXPECT_EQ(frontend->sceneRenderer().stats().meshes, 2);
}

TEST_F(SmallWorld, MeshesOfOneShapeGoOutInOneCallEachWithItsOwnPoseAndColourMirroredOnesToo) {
    camera("Main", 0.0f, CameraClear::SolidColor, -1);
    world.createObject("Sun").addComponent<Light>()->color = {1.0f, 1.0f, 1.0f, 1.0f};  // shines along the view
    std::vector<Vec3> centres;
    // Cubes 1.2 wide stand 2 apart from x = -7 to 7, with gaps between them, in alternating red
    // and green.
    for (int i = 0; i < 8; ++i) {
        const Vec3 at(-7.0f + 2.0f * static_cast<float>(i), 0.0f, 12.0f);
        const Color c = i % 2 == 0 ? Color{1.0f, 0.0f, 0.0f, 1.0f} : Color{0.0f, 1.0f, 0.0f, 1.0f};
        GameObject& o = cube("Part", at, 1.2f, c, 0);
        o.getComponent<MeshRenderer>()->unlit = false;
        if (i == 5) {
            // A negative scale on one axis reverses the order of the corners. Which side counts as
            // the front is fixed within a draw call, so this cube cannot share the others' call.
            o.transform().setLocalScale({-1.2f, 1.2f, 1.2f});  // mirrored: wound the other way
        }
        centres.push_back(at);
    }
    show();
    const SceneRenderer::Stats& stats = frontend->sceneRenderer().stats();
    EXPECT_EQ(stats.meshes, 8);
    EXPECT_EQ(stats.drawCalls, 2) << "one call for the seven, one for the mirrored one";
    const Picture p = grab();
    const Camera& main = *Camera::allCameras(world).front();
    for (size_t i = 0; i < centres.size(); ++i) {
        const Vec3 s = main.worldToScreenPoint(centres[i], {1280, 720});
        const Picture::Rgb c = p.at(static_cast<int>(s.x), 720 - static_cast<int>(s.y));
        // Checks the lit front face: if a mirrored cube were culled the wrong way round, its unlit
        // inside would show here instead.
        EXPECT_TRUE(i % 2 == 0 ? c.r > 150 && c.g < 60 : c.g > 150 && c.r < 60)
            << "part " << i << ": its own colour on its lit front face";
    }
}

TEST_F(SmallWorld, ACameraPaintedOverEntirelyByALaterOneIsNotDrawn) {
    struct Case {
        const char* what;
        CameraClear clear;
        Vec4 viewport;
        int drawn;
    };
    // The lower camera can be left out only when the upper one covers the whole window and clears
    // its colour. The last two cases each break one of these conditions, so both cameras must be
    // drawn.
    const Case cases[] = {
        {"a sky over all of it", CameraClear::Skybox, {0.0f, 0.0f, 1.0f, 1.0f}, 1},
        {"a solid colour over all of it", CameraClear::SolidColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1},
        {"only its depth cleared", CameraClear::DepthOnly, {0.0f, 0.0f, 1.0f, 1.0f}, 2},
        {"a corner of it", CameraClear::SolidColor, {0.7f, 0.7f, 0.3f, 0.3f}, 2},
    };
    camera("Under", 0.0f, CameraClear::SolidColor, -1);
    // The greater depth makes this camera draw second, over the other.
    Camera& over = camera("Over", 5.0f, CameraClear::SolidColor, -1);
    cube("Crate", {0.0f, 0.0f, 6.0f}, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0);
    frontend->attach(world, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        over.clearFlags = c.clear;
        over.viewport = c.viewport;
        frontend->draw();
        EXPECT_EQ(frontend->sceneRenderer().stats().cameras, c.drawn);
        // In the corner case the middle of the picture comes from the lower camera, so leaving
        // that one out by mistake would turn it black.
        EXPECT_GT(brightness(grab().at(640, 360)), 600) << "the crate shows either way";
    }
}

class HalfSizeScreen : public SmallWorld {
protected:
    // Set in the constructor because RendererTest::SetUp() reads the size when it opens the
    // frontend.
    HalfSizeScreen() {
        width = 960;
        height = 540;
    }
    // Both anchors meet in one point and the pivot is the lower-left corner, so `position` is
    // where that corner goes, measured from the anchor, and `size` is the full size. All are in
    // reference units, not pixels.
    Image& image(GameObject& canvas, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
        GameObject& o = world.createObject("Image", &canvas);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        auto* img = o.addComponent<Image>();
        img->color = color;
        return *img;
    }
};

TEST_F(HalfSizeScreen, TheInterfaceScalesFromItsReferenceScreen) {
    camera("Main", 0.0f, CameraClear::SolidColor, -1);
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    // 200 x 100 reference units at (100, 50) from the bottom-left: 150 x 75 pixels at (75, 37.5) on 960 x 540.
    image(canvas, {0.0f, 0.0f}, {100.0f, 50.0f}, {200.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    // Half filled from the left, right of the centre.
    Image& bar = image(canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    // The bar is 150 pixels wide from x = 480, so half of it ends at 555: the sample at 552 is
    // green and the one at 560 is not.
    bar.fillAmount = 0.5f;
    show();
    const Picture p = grab();
    // Turns a height above the bottom edge into a picture row: 40 becomes 499.
    const auto top = [&](int fromBottom) { return 540 - 1 - fromBottom; };
    // Two points just inside opposite corners of the red rectangle, which spans 75 to 225 across
    // and 37.5 to 112.5 up, and one in the middle.
    for (const auto& [x, y] : {std::pair{77, 40}, {223, 110}, {150, 75}}) {
        EXPECT_TRUE(reddish(p.at(x, top(y)))) << x << "," << y;
    }
    // One point just outside each of the four sides.
    for (const auto& [x, y] : {std::pair{72, 75}, {228, 75}, {150, 34}, {150, 115}}) {
        EXPECT_FALSE(reddish(p.at(x, top(y)))) << x << "," << y;
    }
    EXPECT_TRUE(greenish(p.at(480 + 30, top(270 + 30))));
    EXPECT_TRUE(greenish(p.at(480 + 72, top(270 + 5))));
    EXPECT_FALSE(greenish(p.at(480 + 80, top(270 + 30)))) << "the unfilled half";
}

// --- the executable ---

/// Runs build/ridgeshot with `arguments` (after `environment`, e.g. "env -u DISPLAY"); its output goes to
/// `dataDir`/log. Returns the exit code.
int runGame(const std::filesystem::path& dataDir, const std::string& arguments, const std::string& environment = "") {
    // Leak checking is switched off in the game's process, so a leak report cannot change the exit
    // code the tests compare. Both output streams go to the log, which each run overwrites.
    const std::string command = environment + " env ASAN_OPTIONS=detect_leaks=0 " RIDGESHOT_BINARY " --data-dir " +
                                dataDir.string() + " " + arguments + " > " + (dataDir / "log").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system() gives a wait status, not an exit code. If the command did not end normally the
    // result is -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string logOf(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "log");
    // Reads the bytes as they are, blanks and newlines included. Without a log file the result is
    // empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameWindow : public RendererTest {
protected:
    // Borrows the base class's check: where a display or GL is missing, the test is skipped before
    // the game is launched. The frontend is then null already, and resetting it does nothing.
    void SetUp() override {
        RendererTest::SetUp();
        frontend.reset();  // only the display is needed: the game opens its own window
    }
    TempDir dataDir;
};

TEST_F(GameWindow, WritesTheScreenshotAfterTheFramesAndExits) {
    const auto file = dataDir.path() / "range.png";
    ASSERT_EQ(runGame(dataDir.path(), "--scene Range --offscreen --frames 3 --screenshot " + file.string()), 0)
        << logOf(dataDir.path());
    EXPECT_EQ(pngSize(file), std::make_pair(1280, 720));
    // The log counts one frame more than --frames asks for: 3 gives 4 here, and 2 gives 3 in the
    // test without a display.
    EXPECT_NE(logOf(dataDir.path()).find("ran 4 frames"), std::string::npos) << logOf(dataDir.path());

    const auto script = dataDir.path() / "shot.txt";
    const auto scripted = dataDir.path() / "scripted.png";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game starts to read it.
    std::ofstream(script) << "step 2\nscreenshot " << scripted.string() << "\nquit\n";
    ASSERT_EQ(runGame(dataDir.path(), "--scene Range --offscreen --script " + script.string()), 0)
        << logOf(dataDir.path());
    EXPECT_EQ(pngSize(scripted), std::make_pair(1280, 720));
}

// A plain test without the fixture, so it also runs on machines where the renderer's tests are
// skipped.
TEST(GameWithoutDisplay, RunsHeadlessOrRefusesAScreenshot) {
    TempDir dataDir;
    // Clears the variables for the launched game alone. In this process DISPLAY may already name
    // the shared private server, which other tests go on using.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
    ASSERT_EQ(runGame(dataDir.path(), "--scene Range --frames 2", noDisplay), 0) << logOf(dataDir.path());
    EXPECT_NE(logOf(dataDir.path()).find("running headless"), std::string::npos) << logOf(dataDir.path());
    EXPECT_NE(logOf(dataDir.path()).find("ran 3 frames"), std::string::npos) << logOf(dataDir.path());

    // Without a display the game falls back to headless and succeeds, but a screenshot it cannot
    // take must end in exit code 2. This run replaces the log, so the checks on the first run have
    // to come before it.
    EXPECT_EQ(runGame(dataDir.path(), "--scene Range --frames 2 --screenshot x.png", noDisplay), 2);
    EXPECT_NE(logOf(dataDir.path()).find("cannot take a screenshot"), std::string::npos) << logOf(dataDir.path());
}

}  // namespace
}  // namespace engine::test
