// Which lights a camera takes and which of them reach a thing drawn, where on screen they can light anything,
// and how far the fog lets anything show.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "frontend/SceneLights.h"

namespace engine {
namespace {

// Builds a small world with one camera, then compares the lights kept, the bit masks and the
// screen rectangles with geometry worked out by hand. light() creates a component in the world and
// also appends it to a plain list; that list goes to gather() with a frustum built from
// viewProj(). The gathered set is then asked which lights reach a sphere, for a reduced set, or
// for the screen area its lights can touch. The fog check stands apart and needs no world.
class SceneLightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerRenderTypes();
        GameObject& eye = world.createObject("Eye");
        camera = eye.addComponent<Camera>();
    }
    Light& light(LightType type, Vec3 position, float range, int layer = 0) {
        GameObject& o = world.createObject("Light");
        o.setLayer(layer);
        o.transform().setPosition(position);
        auto* l = o.addComponent<Light>();
        l->type = type;
        l->range = range;
        lights.push_back(l);
        return *l;
    }
    /// The camera at the origin looking along +Z, 1280 x 720.
    Mat4 viewProj() const {
        // No view matrix is multiplied in, so this holds only while the camera object stays
        // unmoved. The aspect has to match `screen`, or the pixel checks no longer fit the
        // projection.
        return glm::perspectiveLH_NO(camera->fieldOfView * math::kDegToRad, 1280.0f / 720.0f, camera->nearClipPlane,
                                     camera->farClipPlane);
    }
    World world;
    Camera* camera = nullptr;
    std::vector<Light*> lights;
    const PixelRect screen{0, 0, 1280, 720};
};

TEST_F(SceneLightsTest, ACameraTakesDirectionalLightsFirstThenThePointLightsInViewOnItsLayers) {
    light(LightType::Point, {0.0f, 0.0f, 20.0f}, 5.0f);
    light(LightType::Directional, {0.0f, 0.0f, 0.0f}, 1.0f);
    light(LightType::Point, {0.0f, 0.0f, -40.0f}, 5.0f);        // behind the camera: lights nothing seen
    light(LightType::Spot, {3.0f, 0.0f, 10.0f}, 4.0f);
    light(LightType::Point, {0.0f, 0.0f, 30.0f}, 5.0f, 7);      // on a layer the camera does not draw
    // Clears bit 7 alone, so lights on layer 0 stay and the one at z = 30 drops out although it is
    // in front of the camera.
    camera->cullingMask = ~(1 << 7);
    const SceneLights seen = SceneLights::gather(lights, *camera, Frustum(viewProj()));
    // The directional light was created second yet takes slot 0; the point light and the spot
    // follow in creation order in slots 1 and 2.
    ASSERT_EQ(seen.count, 3);
    EXPECT_EQ(seen.directional, 1);
    EXPECT_EQ(seen.position[0].w, 0.0f) << "the directional one, as a direction";
    EXPECT_EQ(Vec3(seen.position[1]), Vec3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(Vec3(seen.position[2]), Vec3(3.0f, 0.0f, 10.0f));
    EXPECT_GT(seen.spot[2].w, -1.5f) << "the spot keeps its cone";
    EXPECT_EQ(seen.color[1].a, 5.0f) << "the range";

    // Adds twelve more candidates to the three already taken; the count has to stop at kMax.
    for (int i = 0; i < 12; ++i) {
        light(LightType::Point, {static_cast<float>(i), 0.0f, 15.0f}, 2.0f);
    }
    EXPECT_EQ(SceneLights::gather(lights, *camera, Frustum(viewProj())).count, SceneLights::kMax);
}

TEST_F(SceneLightsTest, APointLightReachesWhatItsRangeTouchesAndOnlyThoseLightsAreLoaded) {
    light(LightType::Directional, {0.0f, 0.0f, 0.0f}, 1.0f);
    light(LightType::Point, {0.0f, 0.0f, 20.0f}, 5.0f);
    light(LightType::Point, {10.0f, 0.0f, 20.0f}, 2.0f);
    const SceneLights seen = SceneLights::gather(lights, *camera, Frustum(viewProj()));
    struct Case {
        Vec3 centre;
        float radius;
        // Bit 0 is the point light at x = 0 and bit 1 the one at x = 10; the directional light has
        // no bit.
        uint32_t reached;
    };
    // A light reaches a sphere when their centres are no further apart than range plus radius. The
    // fourth sphere is 5 from both lights, within 5 + 4 and 2 + 4, hence 0b11. The last is 11.5
    // from the first, beyond 5.1, but 1.5 from the second, within 2.1.
    const Case cases[] = {
        {{0.0f, 0.0f, 27.0f}, 1.0f, 0b00},  // 7 away: beyond 5 + 1
        {{0.0f, 0.0f, 25.5f}, 1.0f, 0b01},
        {{0.0f, 10.0f, 20.0f}, 6.0f, 0b01},  // a big thing above the light
        {{5.0f, 0.0f, 20.0f}, 4.0f, 0b11},
        {{11.5f, 0.0f, 20.0f}, 0.1f, 0b10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seen.reaching(c.centre, c.radius), c.reached) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
    }
    // Dropping the first point light closes the gap: the second moves from slot 2 to slot 1,
    // behind the directional light.
    const SceneLights second = seen.only(0b10);
    ASSERT_EQ(second.count, 2);
    EXPECT_EQ(second.directional, 1);
    EXPECT_EQ(Vec3(second.position[1]), Vec3(10.0f, 0.0f, 20.0f));
    EXPECT_EQ(seen.only(0).count, 1) << "the directional light alone";
}

TEST_F(SceneLightsTest, ALightsReachOnScreenBoundsItsSphereAndFillsTheScreenWhenTheCameraIsInside) {
    light(LightType::Point, {0.0f, 0.0f, 20.0f}, 2.0f);    // straight ahead
    light(LightType::Point, {0.0f, 0.0f, 1.0f}, 3.0f);     // round the camera
    light(LightType::Point, {-60.0f, 0.0f, 20.0f}, 2.0f);  // off the left edge
    const SceneLights seen = SceneLights::gather(lights, *camera, Frustum(viewProj()));
    ASSERT_EQ(seen.count, 2) << "the one off screen lights nothing in view";
    const PixelRect ahead = seen.reachOnScreen(0b01, viewProj(), screen);
    EXPECT_FALSE(ahead.empty());
    EXPECT_LT(ahead.x, 640);
    EXPECT_GT(ahead.x + ahead.w, 640);
    EXPECT_LT(ahead.y, 360);
    EXPECT_GT(ahead.y + ahead.h, 360);
    EXPECT_LT(ahead.area(), screen.area() / 10);
    // The camera is 1 unit from this light's centre and its range is 3, so the sphere surrounds
    // the eye and has no outline to bound.
    EXPECT_EQ(seen.reachOnScreen(0b10, viewProj(), screen), screen);
    EXPECT_TRUE(seen.reachOnScreen(0, viewProj(), screen).empty());

    const PixelRect edge = sphereOnScreen({-21.0f, 0.0f, 20.0f}, 3.0f, viewProj(), screen);
    EXPECT_EQ(edge.x, 0) << "clipped at the screen's left edge";
    EXPECT_GT(edge.w, 0);
}

TEST(FogReach, IsWhereTheFogLeavesLessThanHalfAColourStep) {
    for (const float density : {0.004f, 0.012f, 0.016f, 0.1f}) {
        // Solving exp(-(density * d)^2) = 1/512 gives d = sqrt(ln 512) / density, about 2.498 /
        // density: roughly 156 for 0.016 and 25 for 0.1. An 8-bit colour step is 1/255, so 1/512
        // is just under half of one.
        const float d = fogHidesBeyond(true, density);
        EXPECT_NEAR(std::exp(-(density * d) * (density * d)), 1.0f / 512.0f, 1e-5f) << density;
    }
    // With fog off or at zero density nothing is ever hidden, and the formula would divide by
    // zero.
    EXPECT_EQ(fogHidesBeyond(false, 0.016f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(fogHidesBeyond(true, 0.0f), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace engine
