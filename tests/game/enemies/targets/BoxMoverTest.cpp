// Bonus boards: a shot board steps through its way-points one hit at a time and wraps; a patrol goes on to the
// way-point after the one it touched.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/targets/BoxMover.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

// All four positions differ, so arriving at one cannot be mistaken for arriving at another.
const engine::Vec3 kPoints[] = {{0.0f, 0.0f, 10.0f}, {4.0f, 0.0f, 12.0f}, {4.0f, 2.0f, 16.0f}, {0.0f, 2.0f, 14.0f}};

class BoxMoverTest : public PlayerFixture {
protected:
    BoxMover& mover(bool shotBoard) {
        engine::GameObject& board = world.createObject("Board");
        // The board stays inactive while its fields are filled in, so that its start-up, which
        // sends a patrol off to its first point, finds the points, the time and the target already
        // set.
        board.setActive(false);
        auto* m = board.addComponent<BoxMover>();
        m->IsMoveparent = shotBoard;
        // A patrol's move of 2 s is 120 frames, which is why the tests step 125 before looking
        // where it is.
        m->time = 2.0f;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& point = world.createObject("Point" + std::to_string(i));
            point.transform().setPosition(kPoints[i]);
            point.addComponent<engine::BoxCollider>();
            m->box.emplace_back(&point);
        }
        // A patrol moves this separate object, while a shot board moves itself and needs no
        // target.
        if (!shotBoard) {
            m->target = &world.createObject("Cart");
        }
        board.setActive(true);
        world.stepFrames(1);
        return *m;
    }

    static engine::Collider& colliderOf(const engine::Ref<engine::GameObject>& point) {
        return *point->getComponent<engine::Collider>();
    }

    static void expectAt(const engine::GameObject& object, const engine::Vec3& where) {
        const engine::Vec3 at = object.transform().position();
        EXPECT_NEAR(at.x, where.x, 1e-3f);
        EXPECT_NEAR(at.y, where.y, 1e-3f);
        EXPECT_NEAR(at.z, where.z, 1e-3f);
    }
};

TEST_F(BoxMoverTest, AShotBoardOfFourPointsHitFiveTimesEndsAtTheFirstPoint) {
    BoxMover& board = mover(true);
    // Each hit goes to the current index and then advances it: 0, 1, 2, 3, and the fifth wraps to
    // 0, leaving 1 as the next stop.
    const int stops[] = {0, 1, 2, 3, 0};
    for (int stop : stops) {
        board.MoveParent();
        world.stepFrames(30);
        EXPECT_NE(board.transform().position(), kPoints[stop]) << "a move takes a second";
        // With the 30 frames before, this makes 61, just past the one second a hit's move takes,
        // whatever the patrol time is.
        world.stepFrames(31);
        expectAt(board.gameObject(), kPoints[stop]);
    }
    EXPECT_EQ(board.ParentMoveIndex, 1);
    EXPECT_EQ(BoxMover::_instance.get(), &board);
}

TEST_F(BoxMoverTest, OnlyAShotBoardMovesOnHitsAndNeitherKindFailsWithoutPoints) {
    BoxMover& patrol = mover(false);
    const engine::Vec3 before = patrol.transform().position();
    patrol.MoveParent();
    // Longer than the one second of a hit's move, so a move started by mistake would show in the
    // position.
    world.stepFrames(70);
    EXPECT_EQ(patrol.transform().position(), before);
    EXPECT_EQ(patrol.ParentMoveIndex, 0);

    // With no points, a hit on a shot board and a touch on a patrol must both return before
    // indexing the list, and the touch must not be recorded.
    patrol.box.clear();
    patrol.IsMoveparent = true;
    patrol.MoveParent();
    patrol.IsMoveparent = false;
    patrol.onTriggerEnter(*world.find("Point1")->getComponent<engine::Collider>());
    world.stepFrames(5);
    EXPECT_FALSE(patrol.isTriggered);
}

TEST_F(BoxMoverTest, APatrolSetsTheClockGoingAndHeadsForTheFirstPoint) {
    // The clock is stopped before the patrol is created, so the scale of 1 seen below comes from
    // its start-up; without it the move would stand still.
    engine::Time::setScale(0.0f);  // a pop-up froze the game
    BoxMover& patrol = mover(false);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_TRUE(engine::Log::contains("Move..."));
    world.stepFrames(125);
    expectAt(*patrol.target, kPoints[0]);
}

TEST_F(BoxMoverTest, APatrolGoesOnToThePointAfterTheOneItTouchedAndWraps) {
    BoxMover& patrol = mover(false);
    world.stepFrames(125);
    struct Touch {
        int point;      // the way-point whose collider entered the trigger
        int nextIndex;  // where the patrol heads then
    };
    // The touches come out of order, so the next index must follow from the point touched and not
    // from a running count. Touching 3 wraps to 0, and ending with 2 leaves the patrol heading for
    // 3.
    for (const Touch t : {Touch{0, 1}, Touch{1, 2}, Touch{3, 0}, Touch{2, 3}}) {
        patrol.onTriggerEnter(colliderOf(patrol.box[static_cast<size_t>(t.point)]));
        EXPECT_TRUE(patrol.isTriggered);
        EXPECT_EQ(patrol.triggeredIndex, t.nextIndex);
        world.stepFrames(125);
        expectAt(*patrol.target, kPoints[t.nextIndex]);
    }
    // Something else passing through sends it once more to the point it was heading for.
    engine::GameObject& stray = world.createObject("Bullet");
    auto& strayCollider = *stray.addComponent<engine::SphereCollider>();
    // The target already stands at point 3, so it is moved far away to make the renewed move
    // visible.
    patrol.target->transform().setPosition({50.0f, 0.0f, 0.0f});
    patrol.onTriggerEnter(strayCollider);
    EXPECT_EQ(patrol.triggeredIndex, 3);
    world.stepFrames(125);
    expectAt(*patrol.target, kPoints[3]);
}

TEST_F(BoxMoverTest, ANewPointCutsTheRunningMoveShortOnlyWhenSetTo) {
    for (const bool ishit : {false, true}) {
        SCOPED_TRACE(ishit ? "ishit" : "not ishit");
        // The world is kept between the two rounds, so the board of the first is removed. Its
        // points remain under the same names, which is why the colliders below are taken from the
        // patrol's own list.
        engine::GameObject* old = world.find("Board");
        while (old != nullptr) {
            world.destroyImmediate(*old);
            old = world.find("Board");
        }
        BoxMover& patrol = mover(false);
        patrol.ishit = ishit;
        world.stepFrames(30);  // on its way to the first point
        engine::Tweens& tweens = *engine::Tweens::current();
        const int running = tweens.count();
        patrol.onTriggerEnter(colliderOf(patrol.box[1]));
        // With ishit the old move is removed as the new one starts, so the count is unchanged;
        // otherwise both run, for example 1 becoming 2.
        EXPECT_EQ(tweens.count(), ishit ? running : running + 1) << "the move to the first point stopped, or not";
        // Left running, the first move ends after about 90 more frames and the new one after 120,
        // so in both rounds the target finishes at point 2.
        world.stepFrames(125);
        expectAt(*patrol.target, kPoints[2]);  // the move started last wins
        EXPECT_EQ(patrol.triggeredIndex, 2);
    }
}

}  // namespace
}  // namespace game::testing
