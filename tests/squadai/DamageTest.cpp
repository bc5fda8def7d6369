// Hits through hit boxes: multipliers, shields, the push, the hook a game overrides, and the death that follows.

#include <vector>

#include "SquadFixture.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "squadai/Projectile.h"

namespace squadai::test {
namespace {

using DamageTest = SquadTest;

/// A hit box of the kind a game derives: a side flag of its own, the package's damage underneath.
class FlaggedHitBox : public HitBox {
public:
    bool IsAITeam = true;
    int32_t hits = 0;
    void ApplyDamage(float damage, float force, engine::Vec3 direction, engine::Ref<engine::GameObject> shooter,
                     bool byPlayer) override {
        ++hits;
        HitBox::ApplyDamage(damage, force, direction, shooter, byPlayer);
    }
};

/// A bullet sent straight at `part` from 5 m in front of it.
void shootAt(engine::World& world, ObjectPool& pool, const HitBox& part, float damage, int32_t team) {
    const engine::Vec3 at = part.transform().position();
    engine::GameObject* bullet = pool.take(at + engine::Vec3(0, 0, 5), engine::math::lookRotation({0, 0, -1}));
    ASSERT_NE(bullet, nullptr);
    bullet->getComponent<Projectile>()->launch(damage, team, nullptr, 100.0f, 0.0f);
    world.stepSeconds(0.2f);
}

TEST_F(DamageTest, ABulletTakesTheDamageTimesThePartsMultiplierAfterShields) {
    struct Case {
        const char* label;
        bool head;
        float shields;
        bool shieldsBlock;
        float healthAfter;
        float shieldsAfter;
    };
    const Case cases[] = {
        {"body, no shields", false, 0.0f, false, 90.0f, 0.0f},
        {"head (x4), no shields", true, 0.0f, false, 60.0f, 0.0f},
        {"body, shields that block", false, 4.0f, true, 94.0f, 0.0f},
        {"head, shields that block take what they hold", true, 25.0f, true, 85.0f, 0.0f},
        {"head, shields larger than the hit", true, 50.0f, true, 100.0f, 10.0f},
        {"body, shields that do not block", false, 30.0f, false, 90.0f, 30.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Agent a = agent("Target", {x, 0, 0}, Side::Enemy);
        x += 10.0f;
        a.mind->setEnabled(false);
        a.health->shields = c.shields;
        a.health->shieldsBlockDamage = c.shieldsBlock;
        shootAt(world, *bullets, c.head ? *a.headBox : *a.bodyBox, 10.0f, 2);
        EXPECT_FLOAT_EQ(a.health->health, c.healthAfter);
        EXPECT_FLOAT_EQ(a.health->shields, c.shieldsAfter);
    }
}

// Bullets pass through the shooter's own team; anything else (a wall) stops them unhurt beyond.
TEST_F(DamageTest, BulletsSpareTheShootersTeamAndStopAtWalls) {
    Agent mate = agent("Mate", {0, 0, 0}, Side::Enemy);
    Agent shielded = agent("Behind", {10, 0, 0}, Side::Ally);
    wall("Wall", {10, 1.5f, 3}, {3, 3, 0.3f});
    mate.mind->setEnabled(false);  // the two sides would fight each other
    shielded.mind->setEnabled(false);
    shootAt(world, *bullets, *mate.bodyBox, 10.0f, 1);
    EXPECT_FLOAT_EQ(mate.health->health, 100.0f) << "a team-mate's bullet flies through";
    shootAt(world, *bullets, *shielded.bodyBox, 10.0f, 1);
    EXPECT_FLOAT_EQ(shielded.health->health, 100.0f) << "the wall took it";
    EXPECT_EQ(bullets->outstanding(), 1) << "the bullet that flew through the team-mate flies on; the wall's is back";
}

// The player's shots reach the hit box by name, the way the game's rifles call it: a derived class's field and
// override are found, the package's operation runs underneath.
TEST_F(DamageTest, TheDamageOperationIsReachedByNameThroughADerivedHitBox) {
    engine::Registry::instance()
        .define<FlaggedHitBox>("FlaggedHitBox")
        .base<HitBox>()
        .field("IsAITeam", &FlaggedHitBox::IsAITeam);
    Agent a = agent("Target", {0, 0, 0}, Side::Enemy);
    engine::GameObject& head = a.headBox->gameObject();
    world.destroy(*a.headBox);
    run(0.05f);
    FlaggedHitBox* part = head.addComponent<FlaggedHitBox>();
    part->damageMultiplier = 3.0f;
    ASSERT_NE(part->type().findField("IsAITeam"), nullptr);
    ASSERT_NE(part->type().findField("damageMultiplier"), nullptr);
    const engine::ValueList args{engine::Value(10.0f), engine::Value(50.0f), engine::Value(engine::Vec3(0, 0, 1)),
                                 engine::Value(), engine::Value(true)};
    ASSERT_TRUE(part->callOperation("ApplyDamage", args));
    EXPECT_EQ(part->hits, 1);
    EXPECT_FLOAT_EQ(part->lastDamage(), 30.0f);
    EXPECT_FLOAT_EQ(a.health->health, 70.0f);
}

TEST_F(DamageTest, DeathReleasesTheRagdollOnceAndTheKillingPushArrivesAFrameLater) {
    SquadController::RemoveDeadAgents = false;
    Agent a = agent("Target", {0, 0, 0}, Side::Enemy);
    a.health->health = 30.0f;
    engine::Rigidbody* head = a.headBox->body();
    const float headHeight = head->transform().position().y;
    a.headBox->ApplyDamage(5.0f, 3.0f, {0, 0, 1}, nullptr, true);
    EXPECT_FALSE(a.health->limp());
    EXPECT_TRUE(head->isKinematic()) << "a living agent's limbs follow its pose";
    a.bodyBox->ApplyDamage(20.0f, 3.0f, {0, 0, 1}, nullptr, true);  // 10 left
    a.headBox->ApplyDamage(5.0f, 3.0f, {0, 0, 1}, nullptr, true);   // 20 > 10
    ASSERT_TRUE(a.health->limp());
    EXPECT_FLOAT_EQ(a.health->health, 0.0f);
    for (engine::Rigidbody* limb : a.health->ragdollBodies()) {
        EXPECT_FALSE(limb->isKinematic());
    }
    EXPECT_FLOAT_EQ(head->velocity().z, 0.0f) << "the push waits a frame";
    world.stepFrames(1);
    EXPECT_GT(head->velocity().z, 0.5f) << "pushed along the shot";
    a.bodyBox->ApplyDamage(50.0f, 0.0f, {0, 0, 1}, nullptr, true);
    a.health->goLimp();  // as a game's death rules may call it again (a final shot arriving)
    run(2.0f);
    EXPECT_EQ(a.health->timesWentLimp(), 1);
    EXPECT_LT(head->transform().position().y, headHeight - 0.8f) << "the body fell";
    EXPECT_FALSE(a.gun->isActiveAndEnabled());
    EXPECT_FALSE(a.aim->isActiveAndEnabled());
    EXPECT_FALSE(a.record->isActiveAndEnabled()) << "a corpse is nobody's target";
    EXPECT_TRUE(a.mind->stopped());
}

// A head collider on a child of the head bone: the push goes to the bone's body it moves with.
TEST_F(DamageTest, APartWithoutABodyOfItsOwnPushesTheLimbItHangsFrom) {
    SquadController::RemoveDeadAgents = false;
    Agent a = agent("Target", {0, 0, 0}, Side::Enemy);
    a.root->setActive(false);
    engine::GameObject& face = world.createObject("Face", &a.headBox->gameObject());
    face.addComponent<engine::SphereCollider>()->setRadius(0.05f);
    HitBox* part = face.addComponent<HitBox>();
    a.root->setActive(true);
    ASSERT_EQ(part->body(), a.headBox->body());
    part->ApplyDamage(500.0f, 4.0f, {1, 0, 0}, nullptr, true);
    world.stepFrames(2);
    EXPECT_GT(a.headBox->body()->velocity().x, 0.5f);
}

}  // namespace
}  // namespace squadai::test
