#include <gtest/gtest.h>

#include "game/player/RayCastFire_Assault.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

class AssaultMarkTest : public testing::RifleFixture {
protected:
    AssaultMarkTest() {
        engine::GameObject& object = world.createObject("Muzzle");
        object.transform().setPosition({0.0f, 1.0f, 0.0f});
        marks = object.addComponent<RayCastFire_Assault>();
        marks->impactnormal = "ImpactMark";
        wall = &box("Wall", {0.0f, 1.0f, 10.0f}, {20.0f, 20.0f, 0.2f});
    }
    RayCastFire_Assault* marks = nullptr;
    engine::GameObject* wall = nullptr;
};

TEST_F(AssaultMarkTest, MarksStickToSceneryWithinTheSpread) {
    EXPECT_EQ(RayCastFire_Assault::myScript.get(), marks);
    marks->projectilecount = 40;
    marks->fire();
    ASSERT_EQ(wall->childCount(), 40);
    float spread = 0.0f;
    for (const auto& mark : wall->children()) {
        EXPECT_EQ(mark->name(), "BulletShot");
        EXPECT_TRUE(mark->activeSelf());
        const engine::Vec3 at = mark->transform().position();
        EXPECT_NEAR(at.z, 9.9f, 1e-3f);
        // At most 0.1 to each side per unit forward, ten units away.
        EXPECT_LE(std::abs(at.x), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(at.y - 1.0f), 1.0f + 1e-3f);
        spread = std::max(spread, std::abs(at.x));
    }
    EXPECT_GT(spread, 0.2f) << "the rays spread";
    EXPECT_EQ(marks->hit.gameObject.get(), wall);
}

TEST_F(AssaultMarkTest, OnlySceneryTakesMarks) {
    marks->inaccuracy = 0.0f;
    wall->setTag("HitBox");
    marks->fire();
    EXPECT_EQ(wall->childCount(), 0);
    EXPECT_TRUE(objectsNamed("BulletShot").empty());
    wall->setTag("Untagged");
    marks->fire();
    ASSERT_EQ(wall->childCount(), 1);
    EXPECT_LT(engine::math::distance(wall->child(0)->transform().position(), {0.0f, 1.0f, 9.9f}), 1e-3f);
}

}  // namespace
}  // namespace game
