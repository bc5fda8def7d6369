// The aim: the body turns to its target, the spine bends up and down, and the bend sits on the animated pose.

#include <cmath>

#include "SquadFixture.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace squadai::test {
namespace {

/// Stands in for a clip that poses the spine every frame.
class SpinePoser : public engine::Component {
public:
    engine::Quat pose = engine::math::angleAxis(20.0f, engine::math::kUp);
    void update() override { transform().setLocalRotation(pose); }
};

using AimTest = SquadTest;

TEST_F(AimTest, TheBodyTurnsAndTheSpineBendsTowardTheTarget) {
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    a.mind->setEnabled(false);
    engine::Transform& spine = a.aim->spineBone->transform();
    const engine::Quat rest = spine.localRotation();
    a.aim->setTargetPoint({10, 1.1f + 10 * std::tan(30.0f * engine::math::kDegToRad), 0});  // 30 degrees up, to +X
    EXPECT_FALSE(a.aim->onTarget());
    run(1.0f);
    EXPECT_TRUE(a.aim->onTarget());
    EXPECT_GT(a.root->transform().forward().x, 0.99f);
    EXPECT_NEAR(a.aim->spinePitch(), -30.0f, 0.5f);
    run(1.0f);
    EXPECT_LT(engine::math::angleBetween(spine.localRotation(),
                                         rest * engine::math::angleAxis(a.aim->spinePitch(), engine::math::kRight)),
              0.1f)
        << "the bend does not pile up frame on frame";
    a.aim->clearTarget();
    run(1.0f);
    EXPECT_NEAR(a.aim->spinePitch(), 0.0f, 0.01f);
    EXPECT_LT(engine::math::angleBetween(spine.localRotation(), rest), 0.1f);
}

TEST_F(AimTest, TheBendSitsOnTheAnimatedPose) {
    engine::Registry::instance().define<SpinePoser>("SpinePoser");
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    a.mind->setEnabled(false);
    SpinePoser* poser = a.aim->spineBone->addComponent<SpinePoser>();
    a.aim->setTargetPoint({0, 1.1f - 10 * std::tan(20.0f * engine::math::kDegToRad), 10});  // 20 degrees down
    run(1.0f);
    EXPECT_NEAR(a.aim->spinePitch(), 20.0f, 0.5f);
    const engine::Quat expected = poser->pose * engine::math::angleAxis(a.aim->spinePitch(), engine::math::kRight);
    EXPECT_LT(engine::math::angleBetween(a.aim->spineBone->transform().localRotation(), expected), 0.1f);
}

}  // namespace
}  // namespace squadai::test
