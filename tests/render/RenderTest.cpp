/*
 * Checks cameras, particle systems and world marks against values that can be worked out by hand.
 * The tests build objects in a World, set component fields directly, then query the component or
 * step the world's time and compare. Component types must be registered before they are added,
 * which the fixture does in SetUp and the mark test, having no fixture, does itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Render.h"
#include "engine/render/WorldMarks.h"

using namespace engine;

namespace {

class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        registerRenderTypes();
        // A fixed seed gives code that draws random numbers the same sequence on each run.
        Random::seed(7);
    }
    World world;
};

}  // namespace

TEST_F(RenderTest, CamerasDrawByDepthAndSkipInactiveOnes) {
    auto* weapon = world.createObject("Weapon Camera").addComponent<Camera>();
    // The weapon camera is created first but has the greater depth, so the expected order can only
    // come from sorting by depth. The map camera at -1 would lead the list if it were active.
    weapon->depth = 1;
    auto* main = world.createObject("Main Camera").addComponent<Camera>();
    main->gameObject().setTag("MainCamera");
    auto* off = world.createObject("Map Camera").addComponent<Camera>();
    off->depth = -1;
    off->gameObject().setActive(false);
    const auto cams = Camera::allCameras(world);
    ASSERT_EQ(cams.size(), 2u);
    EXPECT_EQ(cams[0], main);
    EXPECT_EQ(cams[1], weapon);
    EXPECT_EQ(Camera::main(world), main);
}

TEST_F(RenderTest, LayerDrawDistancesAndMask) {
    auto* cam = world.createObject("Cam").addComponent<Camera>();
    cam->farClipPlane = 500.0f;
    // Layer 9 has its own distance of 70, while layer 0 has none set and falls back to the far
    // plane at 500.
    cam->layerCullDistances[9] = 70.0f;
    EXPECT_FLOAT_EQ(cam->cullDistance(9), 70.0f);
    EXPECT_FLOAT_EQ(cam->cullDistance(0), 500.0f);
    // Only bit 5 is cleared, so the other 31 layers stay drawn.
    cam->cullingMask = ~(1 << 5);
    EXPECT_FALSE(cam->drawsLayer(5));
    EXPECT_TRUE(cam->drawsLayer(10));
}

TEST_F(RenderTest, ProjectionPutsTheViewCentreMidScreenAndRaysGoBack) {
    auto* cam = world.createObject("Cam").addComponent<Camera>();
    cam->fieldOfView = 90.0f;
    cam->transform().setPosition({0, 2, 0});
    const Vec2 screen(1280, 720);
    const Vec3 centre = cam->worldToScreenPoint({0, 2, 10}, screen);
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // With a 90 degree vertical view, a point as far up as it is ahead sits on the top edge.
    EXPECT_NEAR(cam->worldToScreenPoint({0, 12, 10}, screen).y, 720.0f, 1e-2f);
    Vec3 origin, dir;
    // The top edge of a 90 degree view is 45 degrees up, so y and z are equal. The sign check then
    // rules out a ray pointing backwards.
    cam->screenPointToRay({640, 720}, screen, origin, dir);
    EXPECT_NEAR(dir.y, dir.z, 1e-5f);
    EXPECT_GT(dir.z, 0.0f);
}

TEST_F(RenderTest, ParticleBurstLivesItsLifetimeAndStopsEmittingAfterItsDuration) {
    GameObject& obj = world.createObject("Sparks");
    // Activation starts the effect without a call to play(), so the object stays inactive until
    // its burst, lifetime and duration are set.
    obj.setActive(false);
    auto* ps = obj.addComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->startLifetime = 0.25f;
    ps->duration = 0.1f;
    obj.setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particles().size(), 12u);
    // 0.15 s is past the duration of 0.1 but short of the lifetime of 0.25; the second step
    // reaches 0.30 and outlives the particles.
    world.stepSeconds(0.15f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particles().size(), 12u) << "live particles finish after emission stops";
    world.stepSeconds(0.15f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isAlive());

    // Emission over time: 60 a second for half a second.
    ps->burstCount = 0;
    ps->emissionRate = 60.0f;
    ps->duration = 0.5f;
    ps->startLifetime = 5.0f;
    ps->play();
    world.stepSeconds(0.5f);
    // 60 a second for 0.5 s gives 30, and none dies within its 5 s lifetime. The margin of one
    // allows for rounding across frames.
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 30, 1);
}

namespace engine::test {
namespace {

TEST(WorldMarkPlacement, AMarkFacesTheCameraAtItsObjectPlusOffsetScaledByTheObject) {
    registerRenderTypes();
    World world;
    GameObject& agent = world.createObject("Agent");
    agent.transform().setPosition({2, 0, 5});
    GameObject& bar = world.createObject("Bar", &agent);
    bar.transform().setLocalScale({2, 3, 1});
    auto* mark = bar.addComponent<WorldBar>();
    struct Case {
        const char* label;
        Vec3 right, up;
    };
    const Case cases[] = {
        {"a level camera", {1, 0, 0}, {0, 1, 0}},
        {"the map camera looking down", {1, 0, 0}, {0, 0, 1}},
        {"a camera turned to the side", {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Vec3 corners[4];
        // Corners run bottom left, bottom right, top right, top left as the camera sees them, so 0
        // and 2 are opposite. The centre is (2, 2, 5): the offset of 2 is added unscaled, as the
        // bar's y scale of 3 would put it at 6.
        billboardFor(*mark, {0, 2, 0}, {1.0f, 0.2f}, c.right, c.up).corners(corners);
        const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        EXPECT_LT(glm::distance(centre, Vec3(2, 2, 5)), 1e-5f);
        EXPECT_NEAR(glm::distance(corners[0], corners[1]), 2.0f, 1e-5f);  // width 1 x scale 2
        EXPECT_NEAR(glm::distance(corners[1], corners[2]), 0.6f, 1e-5f);  // height 0.2 x scale 3
        EXPECT_NEAR(glm::dot(corners[1] - corners[0], c.right), 2.0f, 1e-5f);  // left to right as the camera sees
        EXPECT_NEAR(glm::dot(corners[3] - corners[0], c.up), 0.6f, 1e-5f);
    }
    mark->fill = -0.5f;
    EXPECT_EQ(mark->clampedFill(), 0.0f);
    mark->fill = 7.0f;
    EXPECT_EQ(mark->clampedFill(), 1.0f);
}

}  // namespace
}  // namespace engine::test
