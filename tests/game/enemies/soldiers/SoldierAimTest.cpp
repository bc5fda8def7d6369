// What the soldier shows while it aims: hands pinned to the gun, the gun turned on the player's look point, chest
// and head raised by the height between them; and the label that turns toward the player.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/KeyframePose.h"
#include "engine/core/Transform.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/enemies/soldiers/Lookplayer.h"
#include "game/player/playercontroller.h"
#include "tests/game/enemies/soldiers/SoldierFixture.h"

namespace game::testing {
namespace {

class SoldierAimTest : public SoldierFixture {};

TEST_F(SoldierAimTest, WhileShootingTheGunPointsAtThePlayersLookPointAndTheHandsHoldIt) {
    loadSoldierYard();
    AIplayercontrol& guard = soldier("Guard");
    player().transform().setPosition(engine::Vec3(4.0f, 3.0f, -20.0f));  // up on a bank
    guard.Alertplayernow();
    world.stepFrames(30);
    ASSERT_TRUE(guard.Shootnow);

    const engine::Vec3 look = player().Lookobj->transform().position();
    const engine::Transform& gun = guard.Gunobj->transform();
    EXPECT_GT(glm::dot(gun.forward(), glm::normalize(look - gun.position())), 0.999f);
    EXPECT_NEAR(guard.offset.z, player().transform().position().y - soldierObject("Guard").transform().position().y,
                1e-4f);

    const engine::Animator& animator = *guard.Currentanim;
    for (auto [goal, target] : {std::pair{engine::AvatarIKGoal::LeftHand, guard.Lefthandpos.get()},
                                std::pair{engine::AvatarIKGoal::RightHand, guard.righhandpos.get()}}) {
        EXPECT_FLOAT_EQ(animator.getIKPositionWeight(goal), 1.0f);
        EXPECT_FLOAT_EQ(animator.getIKRotationWeight(goal), 1.0f);
        // The hands are placed before the gun turns in the same pass: the gun has moved under them by a hair.
        EXPECT_LT(glm::distance(animator.getIKPosition(goal), target->transform().position()), 0.01f);
    }
    // Chest and head turn toward the player's look point through the figure's look-at goal.
    const auto* clips = guard.Currentanim->gameObject().getComponent<engine::KeyframePose>();
    ASSERT_NE(clips, nullptr);
    EXPECT_FLOAT_EQ(clips->lookAtWeight, 1.0f);
    EXPECT_LT(glm::distance(clips->lookAtPosition, look), 1e-4f);
}

TEST_F(SoldierAimTest, NotShootingTheGunKeepsItsCarriedPoseAndTheChestIsLeftStraight) {
    loadSoldierYard();
    AIplayercontrol& guard = soldier("Guard");
    world.stepFrames(5);
    EXPECT_LT(glm::distance(guard.Gunobj->transform().position(), guard.Normalpositionobj->transform().position()),
              1e-3f);
    EXPECT_LT(engine::math::angleBetween(guard.Gunobj->transform().rotation(),
                                         guard.Normalpositionobj->transform().rotation()),
              0.1f);
    EXPECT_FLOAT_EQ(guard.Currentanim->gameObject().getComponent<engine::KeyframePose>()->lookAtWeight, 0.0f);
    EXPECT_FLOAT_EQ(guard.offset.x, 0.0f);
}

TEST_F(SoldierAimTest, ALabelTurnsTowardThePlayerAndKeepsItsOwnRoll) {
    loadSoldierYard();
    engine::GameObject& label = world.createObject("Label");
    label.transform().setPosition(engine::Vec3(10.0f, 4.0f, 0.0f));
    label.transform().setEulerAngles(engine::Vec3(0.0f, 0.0f, 15.0f));
    label.addComponent<Lookplayer>();
    world.stepFrames(1);
    const engine::Vec3 toPlayer = glm::normalize(player().transform().position() - label.transform().position());
    EXPECT_GT(glm::dot(label.transform().forward(), toPlayer), 0.9999f);
    EXPECT_NEAR(label.transform().eulerAngles().z, 15.0f, 0.01f);

    world.destroy(object("Player"));
    world.stepFrames(1);
    label.transform().setEulerAngles(engine::Vec3(0.0f, 90.0f, 0.0f));
    world.stepFrames(1);  // no player: it stays as it is
    EXPECT_NEAR(label.transform().eulerAngles().y, 90.0f, 0.01f);
}

}  // namespace
}  // namespace game::testing
