/*
 * Checks the marks that shots leave on scenery: where they land, which surfaces take them, and how
 * the limited pool of marks is reused. The fixture puts the firing component one unit above the
 * origin, facing a wall ten units ahead. Each hit shows as a child object of the thing hit, so the
 * tests count and measure the wall's children.
 */
#include <gtest/gtest.h>

#include <algorithm>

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
        // The wall is 0.2 thick and centred at z 10, so its near face, where marks must land, is
        // at z 9.9.
        wall = &box("Wall", {0.0f, 1.0f, 10.0f}, {20.0f, 20.0f, 0.2f});
    }
    RayCastFire_Assault* marks = nullptr;
    engine::GameObject* wall = nullptr;
};

TEST_F(AssaultMarkTest, MarksStickToSceneryWithinTheSpread) {
    EXPECT_EQ(RayCastFire_Assault::myScript.get(), marks);
    marks->projectilecount = 40;
    // A single call sends out projectilecount rays, so the wall gains 40 marks at once.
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
        // The widest sideways offset is kept because the upper limits alone would also pass if the
        // rays all went straight ahead.
        spread = std::max(spread, std::abs(at.x));
    }
    EXPECT_GT(spread, 0.2f) << "the rays spread";
    EXPECT_EQ(marks->hit.gameObject.get(), wall);
}

TEST_F(AssaultMarkTest, OnlySceneryTakesMarks) {
    // Without inaccuracy the ray goes straight ahead, so the mark's place can be checked to a
    // thousandth.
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

TEST_F(AssaultMarkTest, HeldFireReusesTheMarksThatHaveFadedInsteadOfMakingMore) {
    marks->inaccuracy = 0.0f;
    for (int burst = 0; burst < 4; ++burst) {
        SCOPED_TRACE(burst);
        for (int shot = 0; shot < 30; ++shot) {
            marks->fire();
            world.stepFrames(1);
        }
        world.stepSeconds(5.0f);  // every mark of the burst has faded
        // Thirty marks are added per burst until the pool is full: 30 after the first, 60 after
        // the second, or kMaxMarks once that is smaller.
        const size_t made = std::min<size_t>(30u * static_cast<size_t>(burst + 1), RayCastFire_Assault::kMaxMarks);
        EXPECT_EQ(objectsNamed("BulletShot").size(), made) << "once the pool is full, faded marks come back";
    }

    // With every pooled mark still showing, a further hit shows none rather than growing the pool.
    for (int shot = 0; shot < RayCastFire_Assault::kMaxMarks; ++shot) {
        // No frame runs between these shots, so no mark can fade and free its place before the
        // pool is used up.
        marks->fire();
    }
    ASSERT_EQ(wall->childCount(), RayCastFire_Assault::kMaxMarks);
    marks->fire();
    EXPECT_EQ(wall->childCount(), RayCastFire_Assault::kMaxMarks);

    // A faded mark moves to the next piece of scenery hit.
    engine::GameObject& faded = *wall->child(0);
    // Switching off one mark by hand leaves a single idle one, so the next hit has to take exactly
    // this object.
    faded.setActive(false);
    // The crate stands in front of the wall with its near face at z 4.9, so the same straight ray
    // now stops there.
    engine::GameObject& crate = box("Crate", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 0.2f});
    marks->fire();
    ASSERT_EQ(crate.childCount(), 1);
    EXPECT_EQ(crate.child(0), &faded);
    EXPECT_TRUE(faded.activeSelf());
    EXPECT_LT(engine::math::distance(faded.transform().position(), {0.0f, 1.0f, 4.9f}), 1e-3f);
}

}  // namespace
}  // namespace game
