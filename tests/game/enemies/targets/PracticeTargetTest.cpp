// The practice targets as the rifles reach them: a body hit arrives as "CheckHealth" with no argument, so the
// target must take the damage of the rifle in hand, and a head tagged "Head" drops it at once.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/enemies/targets/PracticeTarget.h"
#include "game/player/playercontroller.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class PracticeTargetTest : public PlayerFixture {
protected:
    PracticeTarget& targetIn(const char* path) { return *object(path).getComponent<PracticeTarget>(); }
};

TEST_F(PracticeTargetTest, ABodyHitMessageWithoutArgumentTakesTheDamageOfTheRifleInHand) {
    loadScene("Range");
    world.stepFrames(2);
    PracticeTarget& t = targetIn("Targets/Target 35");
    engine::GameObject& body = object("Targets/Target 35/Body");
    ASSERT_EQ(player().Assignweapondamagevalue, 10);

    // As the rifle's shot sends it: upwards from the collider that was hit, with nothing attached.
    EXPECT_EQ(body.sendMessageUpwards("CheckHealth"), 1);
    EXPECT_EQ(t.currentHealth(), t.health - 10);

    player().Assignweapondamagevalue = 40;  // a heavier rifle
    body.sendMessageUpwards("CheckHealth");
    EXPECT_EQ(t.currentHealth(), t.health - 50);
    body.sendMessageUpwards("CheckHealth");
    EXPECT_FALSE(t.isDown());
    body.sendMessageUpwards("CheckHealth");
    EXPECT_TRUE(t.isDown());
    EXPECT_EQ(t.currentHealth(), 0);
    EXPECT_EQ(t.timesDropped(), 1);
}

TEST_F(PracticeTargetTest, WithoutAPlayerABodyHitTakesTheTargetsOwnHitDamage) {
    loadScene("Range");
    world.stepFrames(1);
    world.destroy(object("Player"));
    world.stepFrames(1);
    ASSERT_EQ(playercontroller::Obj.get(), nullptr);
    PracticeTarget& t = targetIn("Targets/Target 50");
    t.hitDamage = 30;
    object("Targets/Target 50/Body").sendMessageUpwards("CheckHealth");
    EXPECT_EQ(t.currentHealth(), t.health - 30);
}

TEST_F(PracticeTargetTest, TheHeadIsTaggedSoThatAShotThereDropsTheTargetAtOnce) {
    loadScene("Range");
    world.stepFrames(1);
    for (const char* path : {"Targets/Target 20/Head", "Targets/Target 150/Head"}) {
        EXPECT_TRUE(object(path).compareTag("Head")) << path;
    }
    object("Targets/Target 75/Head").sendMessageUpwards("CheckHeadShot");
    EXPECT_TRUE(targetIn("Targets/Target 75").isDown());
    EXPECT_FALSE(targetIn("Targets/Target 100").isDown());
}

}  // namespace
}  // namespace game::testing
