// The character mover: standing on the floor, steps, slopes, walls and ceilings.

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// The player's body: radius 0.5, 2 m tall, its feet at the object's origin, skin 0.08. The floor's top is y = 0,
// so a character standing on it has its origin at y = skin.
class CharacterTest : public PhysicsTest {
protected:
    CharacterTest() {
        player.transform().setPosition({0, 0.3f, 0});
        controller = player.addComponent<CharacterController>();
        controller->setCenter({0, 1, 0});
        hooks = player.addComponent<ContactCounter>();
    }

    /// Walks `frames` frames with this much sideways motion per frame and a steady fall.
    uint32_t walk(const Vec3& perFrame, int frames) {
        uint32_t flags = 0;
        for (int i = 0; i < frames; ++i) {
            flags = controller->move(perFrame + Vec3(0, -0.1f, 0));
            steps(1);
        }
        return flags;
    }

    Vec3 feet() const { return player.transform().position(); }

    GameObject& floor = box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    GameObject& player = world.createObject("Player");
    CharacterController* controller = nullptr;
    ContactCounter* hooks = nullptr;
};

constexpr float kSkin = 0.08f;

TEST_F(CharacterTest, SettlesOnTheFloorAndReportsGrounded) {
    EXPECT_FALSE(controller->isGrounded());
    const uint32_t first = controller->move({0, -0.1f, 0});  // still 0.2 above the floor
    EXPECT_EQ(first & kCollidedBelow, 0u);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(feet().y, 0.2f, 1e-4f);

    const uint32_t landing = walk({0, 0, 0}, 5);
    EXPECT_NE(landing & kCollidedBelow, 0u);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(feet().y, kSkin, 0.01f);

    // Standing still, with no motion asked for at all, it still knows it stands.
    EXPECT_NE(controller->move({0, 0, 0}) & kCollidedBelow, 0u);
    EXPECT_NEAR(feet().y, kSkin, 0.01f);
}

TEST_F(CharacterTest, VelocityIsTheLastMovePerSecond) {
    walk({0, 0, 0}, 5);
    world.step(0.05f);  // a frame of 50 ms, then a move inside its update stage
    controller->move({0.1f, 0, 0});
    EXPECT_NEAR(controller->velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(controller->velocity().y, 0.0f, 1e-3f);
}

// A step 4 m deep starting 1 m ahead; the character walks 3 m toward it.
TEST_F(CharacterTest, ClimbsStepsUpToItsStepOffset) {
    struct Case {
        float height;
        float stepOffset;
        bool climbs;
    };
    const Case cases[] = {{0.3f, 0.4f, true}, {0.6f, 0.4f, false}, {0.3f, 0.2f, false}, {0.15f, 0.4f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.height) + " with offset " + std::to_string(c.stepOffset));
        World w;
        w.addSystem<Physics>();
        GameObject& ground = w.createObject("Floor");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->setSize({60, 1, 60});
        GameObject& step = w.createObject("Step");
        step.transform().setPosition({3, c.height / 2, 0});
        step.addComponent<BoxCollider>()->setSize({4, c.height, 4});
        GameObject& body = w.createObject("Player");
        body.transform().setPosition({0, kSkin, 0});
        auto* cc = body.addComponent<CharacterController>();
        cc->setCenter({0, 1, 0});
        cc->stepOffset = c.stepOffset;

        uint32_t flags = 0;
        for (int i = 0; i < 30; ++i) {
            flags = cc->move({0.1f, -0.1f, 0});
        }
        const Vec3 at = body.transform().position();
        EXPECT_TRUE(cc->isGrounded());
        if (c.climbs) {
            EXPECT_NEAR(at.x, 3.0f, 1e-3f);
            EXPECT_NEAR(at.y, c.height + kSkin, 0.01f);
            EXPECT_EQ(flags & kCollidedSides, 0u);
        } else {
            // Stopped against the step: at most a skin short of its face, and its round bottom overhanging a low
            // edge by no more than the hemisphere allows (0.086 m for a 0.3 m step).
            EXPECT_GE(at.x + 0.5f, 1.0f - kSkin - 0.01f);
            EXPECT_LE(at.x + 0.5f, 1.09f);
            EXPECT_NEAR(at.y, kSkin, 0.01f);
            EXPECT_NE(flags & kCollidedSides, 0u);
        }
    }
}

TEST_F(CharacterTest, SlidesAlongAWall) {
    box("Wall", {0, 1, 2.5f}, {20, 2, 1});  // its face toward the player at z = 2
    walk({0, 0, 0}, 3);
    const uint32_t flags = walk({0.3f, 0, 0.3f}, 10);  // 3 m diagonally into it
    EXPECT_NE(flags & kCollidedSides, 0u);
    EXPECT_NE(flags & kCollidedBelow, 0u);
    EXPECT_NEAR(feet().x, 3.0f, 0.01f);  // the part along the wall is kept in full
    EXPECT_GT(feet().z, 2.0f - 0.5f - kSkin - 0.01f);
    EXPECT_LT(feet().z, 2.0f - 0.5f);
}

TEST_F(CharacterTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{25.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
        World w;
        w.addSystem<Physics>();
        GameObject& ground = w.createObject("Floor");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->setSize({60, 1, 60});
        // A ramp 8 m long whose top surface leaves the floor at x = 2, rising toward +X.
        const float a = c.degrees * math::kDegToRad;
        const Vec3 along(std::cos(a), std::sin(a), 0);
        const Vec3 up(-std::sin(a), std::cos(a), 0);
        GameObject& ramp = w.createObject("Ramp");
        ramp.transform().setPosition(Vec3(2, 0, 0) + along * 4.0f - up * 0.5f);
        ramp.transform().setEulerAngles({0, 0, c.degrees});
        ramp.addComponent<BoxCollider>()->setSize({8, 1, 4});
        GameObject& body = w.createObject("Player");
        body.transform().setPosition({0, kSkin, 0});
        auto* cc = body.addComponent<CharacterController>();
        cc->setCenter({0, 1, 0});

        for (int i = 0; i < 40; ++i) {
            cc->move({0.1f, -0.3f, 0});
        }
        const Vec3 at = body.transform().position();
        if (c.climbs) {
            EXPECT_GT(at.x, 3.5f);
            // On the slope: feet about a skin above the surface under the capsule's lowest point.
            EXPECT_NEAR(at.y, (at.x - 2.0f) * std::tan(a), 0.3f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(at.x, 2.0f);
            EXPECT_LT(at.y, 0.5f);
        }
    }
}

TEST_F(CharacterTest, HeadHitsTheCeiling) {
    box("Ceiling", {0, 3, 0}, {10, 1, 10});  // underside at 2.5
    walk({0, 0, 0}, 3);
    const uint32_t flags = controller->move({0, 1, 0});
    EXPECT_NE(flags & kCollidedAbove, 0u);
    EXPECT_NEAR(feet().y, 2.5f - 2.0f - kSkin, 0.01f);
    EXPECT_EQ(controller->move({0, 0.1f, 0}) & kCollidedAbove, kCollidedAbove);
}

TEST_F(CharacterTest, OtherCharactersBlockAndRaysHitIt) {
    GameObject& other = world.createObject("Other");
    other.transform().setPosition({3, kSkin, 0});
    other.addComponent<CharacterController>()->setCenter({0, 1, 0});
    walk({0, 0, 0}, 3);
    walk({0.2f, 0, 0}, 20);
    EXPECT_NEAR(feet().x, 3.0f - 1.0f - kSkin, 0.01f);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({-5, 1, 0}, {1, 0, 0}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_EQ(hit.collider, controller);
    EXPECT_NEAR(hit.distance, 5.0f + feet().x - 0.5f, 1e-3f);
}

TEST_F(CharacterTest, TriggersSeeTheCharacterPass) {
    GameObject& zone = box("Pickup", {3, 1, 0}, {1, 2, 1});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneHooks = zone.addComponent<ContactCounter>();
    walk({0, 0, 0}, 3);
    walk({0.25f, 0, 0}, 12);  // to x = 3, inside
    EXPECT_NEAR(feet().x, 3.0f, 1e-3f);  // a trigger blocks nothing
    EXPECT_EQ(zoneHooks->enters, 1);
    EXPECT_EQ(hooks->enters, 1);
    EXPECT_EQ(zoneHooks->lastOther, controller);
    walk({0.25f, 0, 0}, 12);  // to x = 6, out
    EXPECT_EQ(zoneHooks->exits, 1);
    EXPECT_EQ(hooks->exits, 1);
    EXPECT_EQ(zoneHooks->enters, 1);
}

TEST_F(CharacterTest, ADisabledControllerNeitherMovesNorBlocks) {
    walk({0, 0, 0}, 3);
    const Vec3 before = feet();
    controller->setEnabled(false);
    EXPECT_EQ(controller->move({1, 0, 0}), kCollidedNone);
    EXPECT_EQ(feet(), before);
    EXPECT_FALSE(physics.raycast({-5, 1, 0}, {1, 0, 0}, 10.0f));
    controller->setEnabled(true);
    EXPECT_TRUE(physics.raycast({-5, 1, 0}, {1, 0, 0}, 10.0f));
    controller->move({1, 0, 0});
    EXPECT_NEAR(feet().x, before.x + 1.0f, 1e-4f);
}

TEST_F(CharacterTest, IgnoresLayersItDoesNotCollideWith) {
    GameObject& glass = box("Glass", {2, 1, 0}, {0.2f, 2, 4}, 10);
    player.setLayer(11);
    physics.setLayerCollision(10, 11, false);
    walk({0, 0, 0}, 3);
    walk({0.2f, 0, 0}, 20);
    EXPECT_NEAR(feet().x, 4.0f, 1e-3f);
    (void)glass;
}

}  // namespace
}  // namespace engine::test
