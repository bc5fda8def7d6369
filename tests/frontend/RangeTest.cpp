// The firing range headless: what the scene holds, the practice targets' falls and recoveries, seen through the
// player's camera.

#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/enemies/targets/PracticeTarget.h"
#include "tests/frontend/FrontendFixture.h"

namespace engine {
namespace {

using game::PracticeTarget;

// Starts the whole game on the range anew for each test, without a display or a frontend; time
// moves only when a test steps the world.
class RangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        app = test::rangeApplication(dataDir.path(), /*headless=*/true, out, err);
        ASSERT_TRUE(app->start()) << err.str();
    }
    World& world() const { return app->world(); }
    PracticeTarget& target(const char* path) const {
        GameObject* o = world().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<PracticeTarget>();
    }
    /// The target's up axis: +Y standing, +Z lying (fallen away from the firing line).
    static Vec3 upOf(const PracticeTarget& t) { return t.transform().up(); }

    // Members are destroyed in reverse order, so the application goes before the streams and the
    // folder it was given.
    test::TempDir dataDir;
    std::ostringstream out, err;
    std::unique_ptr<ridgeshot::Application> app;
};

TEST_F(RangeTest, TargetsStandOnLayerTenFrom20To150Units) {
    const auto targets = world().findObjectsOfType<PracticeTarget>();
    // Stops here on a short list; with no targets the loop would check nothing and leave the
    // starting bounds in place.
    ASSERT_GE(targets.size(), 5u);
    float nearest = 1e9f, farthest = 0.0f;
    for (const PracticeTarget* t : targets) {
        EXPECT_EQ(t->gameObject().layer(), 10) << t->gameObject().path();
        // The parts are checked one by one because each child object carries a layer of its own.
        for (const auto& part : t->gameObject().children()) {
            EXPECT_EQ(part->layer(), 10) << part->path();
            EXPECT_NE(part->getComponent<MeshRenderer>(), nullptr) << part->path();
        }
        const float z = t->transform().position().z;
        nearest = std::min(nearest, z);
        farthest = std::max(farthest, z);
    }
    EXPECT_FLOAT_EQ(nearest, 20.0f);
    EXPECT_FLOAT_EQ(farthest, 150.0f);

    const Camera* camera = Camera::main(world());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->drawsLayer(10));
    // A shorter distance would hide the farthest target from the player.
    EXPECT_GE(camera->cullDistance(10), 150.0f);
    EXPECT_EQ(camera->gameObject().path(), "Player/CameraRig/Main Camera");  // the player's eyes, no stand-in
    const RenderSettings* settings = RenderSettings::current(world());
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->fog);
    EXPECT_NE(world().findObjectOfType<Light>(), nullptr);
}

TEST_F(RangeTest, BodyHitsDropATargetOnlyWhenItsHealthRunsOut) {
    PracticeTarget& t = target("Targets/Target 20");
    const struct {
        int damage;
        int32_t healthAfter;
        // The hits add up on one target. From 100, 40 leaves 60; 0 and -5 change nothing; 40
        // leaves 20; the next 40 exceeds what is left, so health stops at 0 and the target drops.
        // The last hit finds it down already.
        bool down;
    } hits[] = {{40, 60, false}, {0, 60, false}, {-5, 60, false}, {40, 20, false}, {40, 0, true}, {40, 0, true}};
    for (const auto& h : hits) {
        // Sent by name, so the test also covers the lookup of the handler; later tests call the
        // methods directly.
        t.gameObject().sendMessage("TakeDamage", h.damage);
        EXPECT_EQ(t.currentHealth(), h.healthAfter) << "after " << h.damage;
        EXPECT_EQ(t.isDown(), h.down) << "after " << h.damage;
    }
    EXPECT_EQ(t.timesDropped(), 1);  // hits on a falling target do not drop it again
}

TEST_F(RangeTest, AFallenTargetLiesFlatThenStandsUpWithFullHealth) {
    PracticeTarget& t = target("Targets/Target 50");
    const Vec3 standingPosition = t.transform().position();
    t.gameObject().sendMessage("CheckHeadShot");
    EXPECT_TRUE(t.isDown());
    EXPECT_EQ(t.currentHealth(), 0);

    // The extra 0.1 s carries the world past the end of the fall, so the check does not depend on
    // which step finishes it.
    world().stepSeconds(t.fallTime + 0.1f);
    EXPECT_EQ(t.state(), PracticeTarget::State::Down);
    EXPECT_NEAR(upOf(t).z, 1.0f, 1e-3f);  // lying on its back, head away from the firing line
    EXPECT_EQ(t.transform().position(), standingPosition);  // it turns about its foot
    // Neither hit may count while the target lies there: the drop count stays at one, and the
    // target must still rise on time below.
    t.TakeDamage(100);
    t.CheckHeadShot();
    EXPECT_EQ(t.timesDropped(), 1);

    world().stepSeconds(t.downTime + t.riseTime + 0.1f);
    EXPECT_EQ(t.state(), PracticeTarget::State::Standing);
    EXPECT_EQ(t.currentHealth(), t.health);
    EXPECT_NEAR(upOf(t).y, 1.0f, 1e-4f);
    // Back on its feet it takes damage again, counted from full health.
    t.TakeDamage(30);
    EXPECT_EQ(t.currentHealth(), t.health - 30);
}

TEST_F(RangeTest, AShotHitsAStandingTargetAndPassesOverAFallenOne) {
    PracticeTarget& t = target("Targets/Target 100");
    // The eye shares the chest's x and y and sits at z = 0, so the shot runs along +Z and its
    // distance can be compared with the target's z.
    const Vec3 chest = t.transform().position() + Vec3(0.0f, 0.8f, 0.0f);
    const Vec3 eye(chest.x, chest.y, 0.0f);
    Physics* physics = Physics::current();
    ASSERT_NE(physics, nullptr);
    // Bit 10 stands for layer 10, so the ray ignores objects on other layers.
    const LayerMask targets = 1u << 10;
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(eye, {0.0f, 0.0f, 1.0f}, 200.0f, targets, hit));
    EXPECT_EQ(hit.gameObject->name(), "Body");
    // The ray reports the child that was struck; the target component sits on its parent.
    EXPECT_EQ(hit.gameObject->parent(), &t.gameObject());
    // The board's front face is 0.03 nearer than the target's own position: a target at z = 100 is
    // hit at 99.97.
    EXPECT_NEAR(hit.distance, chest.z - 0.03f, 0.01f);

    t.CheckHeadShot();
    world().stepSeconds(t.fallTime + 0.1f);
    // The same ray, 0.8 above the foot, now meets nothing, so the collider must have turned with
    // the board.
    EXPECT_FALSE(physics->raycast(eye, {0.0f, 0.0f, 1.0f}, 200.0f, targets, hit)) << "the board lies flat";
}

}  // namespace
}  // namespace engine
