// The engine's exact ray test for its shapes against Bullet's own convex cast, on every kind of shape the engine
// builds (box, sphere, capsules along each axis, a compound of two pieces), turned and placed off the origin, for
// rays from every side: the same hit or miss, the same distance and normal within Bullet's own tolerance, and no
// hit for a ray that starts inside. Where the two disagree on hit or miss the ray must graze the surface.

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/RayCast.h"

namespace engine::test {
namespace {

// Bullet's cast stops once the ray comes close enough to the surface: it stops short by up to a centimetre along
// the surface's normal, and may report a ray that passes a few centimetres off a box's edge as a hit.
constexpr float kBulletReach = 0.011f;
constexpr float kBulletGraze = 0.03f;

/// A shape and the same shape grown or shrunk by `by`, for telling a grazing ray from a real disagreement.
struct ShapeCase {
    std::string label;
    std::function<std::unique_ptr<btCollisionShape>(float by)> make;
};

std::unique_ptr<btCollisionShape> compoundOf(float by) {
    auto compound = std::make_unique<btCompoundShape>(false, 0);
    static std::vector<std::unique_ptr<btCollisionShape>> keep;  // children outlive every compound of the test
    keep.push_back(std::make_unique<btBoxShape>(btVector3(0.3f + by, 0.2f + by, 0.4f + by)));
    compound->addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), 0.4f), btVector3(0.2f, 0.5f, 0)),
                            keep.back().get());
    keep.push_back(std::make_unique<btCapsuleShapeZ>(0.15f + by, 0.6f));
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-0.3f, -0.2f, 0.1f)),
                            keep.back().get());
    return compound;
}

const std::vector<ShapeCase>& shapeCases() {
    static const std::vector<ShapeCase> cases = {
        {"box", [](float by) { return std::make_unique<btBoxShape>(btVector3(0.5f + by, 1.0f + by, 0.25f + by)); }},
        {"sphere", [](float by) { return std::make_unique<btSphereShape>(0.6f + by); }},
        {"capsule along x", [](float by) { return std::make_unique<btCapsuleShapeX>(0.3f + by, 1.0f); }},
        {"capsule along y", [](float by) { return std::make_unique<btCapsuleShape>(0.25f + by, 0.8f); }},
        {"capsule along z", [](float by) { return std::make_unique<btCapsuleShapeZ>(0.2f + by, 1.4f); }},
        {"compound", compoundOf},
    };
    return cases;
}

struct Hit {
    bool any = false;
    float fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    int part = -1;
};

/// The nearest hit, with the compound child it was on.
struct Nearest final : btCollisionWorld::ClosestRayResultCallback {
    Nearest(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int part = -1;
};

class RayWorld {
public:
    explicit RayWorld(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) : shape_(std::move(shape)) {
        object_.setCollisionShape(shape_.get());
        object_.setWorldTransform(pose);
        world_.addCollisionObject(&object_);
    }
    ~RayWorld() { world_.removeCollisionObject(&object_); }

    Hit bullet(const btVector3& from, const btVector3& to) {
        Nearest cb(from, to);
        world_.rayTest(from, to, cb);
        return {cb.hasHit(), cb.m_closestHitFraction, cb.m_hitNormalWorld, cb.part};
    }
    Hit exact(const btVector3& from, const btVector3& to) {
        Nearest cb(from, to);
        detail::castRay(world_, from, to, cb);
        return {cb.hasHit(), cb.m_closestHitFraction, cb.m_hitNormalWorld, cb.part};
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    std::unique_ptr<btCollisionShape> shape_;
    btCollisionObject object_;
};

btVector3 randomPoint(std::mt19937& rng, float reach) {
    std::uniform_real_distribution<float> u(-reach, reach);
    return {u(rng), u(rng), u(rng)};
}

TEST(RayCastTest, ExactTestsAgreeWithBulletsConvexCastOnEveryShape) {
    std::mt19937 rng(7);
    const btTransform pose(btQuaternion(btVector3(0.3f, 1.0f, -0.5f).normalized(), 0.9f), btVector3(2, -1, 3));
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.label);
        RayWorld world(c.make(0.0f), pose);
        RayWorld grown(c.make(kBulletGraze), pose);
        RayWorld shrunk(c.make(-kBulletGraze), pose);
        ASSERT_TRUE(detail::hasExactRayTest(*c.make(0.0f)));
        int hits = 0;
        int sameNormal = 0;
        for (int i = 0; i < 400; ++i) {
            // From outside toward a point near the shape, so that about half the rays hit.
            const btVector3 from = pose.getOrigin() + randomPoint(rng, 4.0f) * 1.5f;
            const btVector3 to = from + (pose.getOrigin() + randomPoint(rng, 0.9f) - from) * 2.0f;
            const float length = (to - from).length();
            const Hit want = world.bullet(from, to);
            const Hit got = world.exact(from, to);
            if (want.any != got.any) {
                // Only a ray that grazes the surface may be told apart: the grown shape catches it, the shrunk
                // one lets it by.
                EXPECT_TRUE(grown.exact(from, to).any && !shrunk.exact(from, to).any) << "ray " << i;
                continue;
            }
            if (!want.any) {
                continue;
            }
            ++hits;
            const btVector3 dir = (to - from) / length;
            const float square = -dir.dot(got.normal);  // 1 head-on, 0 grazing
            EXPECT_GT(square, 0.0f) << "the normal faces the ray, ray " << i;
            EXPECT_NEAR(got.normal.length(), 1.0f, 1e-4f);
            EXPECT_EQ(got.part, want.part) << "ray " << i;
            const float apart = (got.fraction - want.fraction) * length;
            EXPECT_GE(apart, -1e-3f) << "Bullet's cast stops short, never past, ray " << i;
            if (square > 0.2f) {
                EXPECT_LE(apart, kBulletReach / square) << "ray " << i;
            }
            sameNormal += got.normal.dot(want.normal) > 0.95f ? 1 : 0;
        }
        EXPECT_GT(hits, 40);
        // Bullet's normal near an edge leans toward the edge's; elsewhere the two agree.
        EXPECT_GT(sameNormal, hits * 9 / 10);
    }
}

TEST(RayCastTest, ARayStartingInsideAShapeDoesNotHitIt) {
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(1, 0, 0));
    const btVector3 starts[] = {{1, 0, 0}, {1.1f, 0.05f, 0.05f}};
    for (const ShapeCase& c : shapeCases()) {
        if (c.label == "compound") {
            continue;  // its pieces leave the centre empty
        }
        SCOPED_TRACE(c.label);
        RayWorld world(c.make(0.0f), pose);
        for (const btVector3& from : starts) {
            const btVector3 to = from + btVector3(5, 1, 0);
            EXPECT_FALSE(world.bullet(from, to).any);
            EXPECT_FALSE(world.exact(from, to).any);
        }
    }
}

}  // namespace
}  // namespace engine::test
