// Balloons on the target range (content/scenes/TargetRange.json): one at a time from a random spawn point, rising
// to the marker's height in 8 s and replaced when it escapes, burst by a shot that pays once and replaced at once.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Render.h"
#include "game/common/EffectTemplates.h"
#include "game/enemies/targets/CreateBaloon.h"
#include "game/enemies/targets/MoveObject.h"
#include "game/hud/UIcontrol.h"
#include "game/player/raycastfire.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class BalloonTest : public PlayerFixture {
protected:
    CreateBaloon& spawner() { return *object("Range/Balloons").getComponent<CreateBaloon>(); }

    // The range after the first balloon went up.
    MoveObject& firstBalloon() {
        loadScene("TargetRange");
        world.stepFrames(62);  // made a second in, its first frame after
        engine::GameObject* balloon = spawner().lastBalloon();
        EXPECT_NE(balloon, nullptr);
        return *balloon->getComponent<MoveObject>();
    }

    bool atASpawnPoint(const engine::GameObject& balloon) {
        for (const auto& point : spawner().BaloonPosi) {
            const engine::Vec3 d = point->transform().position() - balloon.transform().position();
            // x and z must match closely, but y has 0.2 of room because the balloon has already
            // risen for a frame or so when it is checked.
            if (std::abs(d.x) < 1e-3f && std::abs(d.z) < 1e-3f && std::abs(d.y) < 0.2f) {
                return true;
            }
        }
        return false;
    }

    static engine::GameObject* cloneBalloon() { return cloneTemplate("Balloon", false); }

    int liveBalloons() {
        int n = 0;
        for (engine::GameObject* b : world.findAllWithTag("Baloon")) {
            // Destruction is deferred, so a burst balloon can still be found by its tag in the
            // same frame. Leaving out those pending keeps the count at the balloons still in play.
            n += b->activeInHierarchy() && !b->destroyPending() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BalloonTest, TheFirstBalloonGoesUpASecondInAndEscapesAtTheMarkerHeight) {
    loadScene("TargetRange");
    // 55 frames are about 0.92 s and the next 6 make 61, about 1.02 s, so the first balloon has to
    // appear around the one-second mark.
    world.stepFrames(55);
    EXPECT_EQ(liveBalloons(), 0) << "nothing before a second";
    world.stepFrames(6);
    ASSERT_EQ(liveBalloons(), 1);
    world.stepFrames(1);  // the balloon's first frame
    engine::GameObject& balloon = *spawner().lastBalloon();
    EXPECT_TRUE(atASpawnPoint(balloon));
    EXPECT_EQ(balloon.transform().parent(), &spawner().transform());
    MoveObject& mover = *balloon.getComponent<MoveObject>();
    // The reference turns empty when the balloon is destroyed, so it can be tested afterwards,
    // which the plain reference above cannot.
    const engine::Ref<MoveObject> escaped(&mover);  // the balloon is destroyed once it has gone
    EXPECT_EQ(mover.Parent.get(), &spawner());
    EXPECT_EQ(mover.Target.get(), &object("Range/FinalPosi"));
    EXPECT_EQ(balloon.getComponent<engine::MeshRenderer>()->color, MoveObject::colourOf(mover.tempNo));

    const float top = object("Range/FinalPosi").transform().position().y;
    world.stepFrames(4 * 60);
    const float halfway = balloon.transform().position().y;
    // A steady rise would be only about halfway at this point; being clearly above that shows the
    // movement slowing toward its end.
    EXPECT_GT(halfway, 0.5f * top) << "eases out: well past half the height at half the time";
    EXPECT_LT(halfway, top);
    // 240 frames have passed since the first one, and these 241 carry the balloon over the 480
    // frames of its 8 s rise.
    world.stepFrames(4 * 60 + 1);
    EXPECT_FALSE(escaped) << "the balloon that reached the marker is gone";
    ASSERT_EQ(liveBalloons(), 1) << "one escaped, one made";
    engine::GameObject& next = *spawner().lastBalloon();
    EXPECT_NE(next.getComponent<MoveObject>(), escaped.get());
    EXPECT_TRUE(atASpawnPoint(next));
    EXPECT_TRUE(engine::Log::contains(">>>>>Create New Baloon>>>>"));
}

TEST_F(BalloonTest, AShotBurstsTheBalloonInItsColourPaysOnceAndANewOneRisesAtOnce) {
    MoveObject& balloon = firstBalloon();
    world.stepFrames(60);  // up a little
    raycastfire* shot = raycastfire::_instance.get();
    ASSERT_NE(shot, nullptr);
    const engine::Vec3 where = balloon.transform().position();
    // The shot follows the crosshair's camera.
    ASSERT_TRUE(shot->Cam);
    shot->Cam->transform().lookAt(where);
    // The colour is copied before the shot, to compare with the burst once the balloon itself is
    // finished.
    const engine::Color colour = balloon.BalloonColor;
    shot->fire();
    // The payout varies between 200 and 399, so the sum actually paid is kept for the comparison
    // after the second shot.
    const int32_t paid = UIcontrol::TotalBonusCoins;
    EXPECT_GE(paid, 200);
    EXPECT_LE(paid, 399);
    EXPECT_TRUE(balloon.gone());
    // No frame is stepped between the shot and these checks, so the replacement must have been
    // made inside the call to fire.
    EXPECT_EQ(liveBalloons(), 1) << "replaced in the same frame";
    EXPECT_NE(spawner().lastBalloon(), &balloon.gameObject());
    engine::GameObject* burst = world.find("BalloonPop");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->activeSelf());
    const engine::Vec3 off = burst->transform().position() - where;
    EXPECT_LT(std::abs(off.x) + std::abs(off.y) + std::abs(off.z), 1e-3f);
    EXPECT_EQ(burst->getComponent<engine::ParticleSystem>()->startColor, colour);
    // Still in the same frame and with the camera unmoved, this shot goes along the line of the
    // first one; the total must not grow.
    shot->fire();
    EXPECT_EQ(UIcontrol::TotalBonusCoins, paid) << "the same balloon pays once";
    world.stepFrames(2 * 60);
    EXPECT_EQ(world.find("BalloonPop"), nullptr) << "the burst clears itself away";
}

TEST_F(BalloonTest, ABalloonShotInTheFrameItsRiseEndsIsReplacedOnce) {
    MoveObject& balloon = firstBalloon();
    // firstBalloon has already run the first frame of the rise, so 478 more make 479 of its 480,
    // and the end is due in the next frame.
    world.stepFrames(8 * 60 - 2);  // the rise began on the balloon's first frame: this is its last but one
    ASSERT_FALSE(balloon.gone());
    const engine::Ref<MoveObject> shot(&balloon);
    balloon.ShowBalloonEffect();
    balloon.Createballoon();  // the shot; the rise's own end comes in the next frame's tweens
    balloon.Createballoon();  // a second ray in the same frame
    EXPECT_EQ(liveBalloons(), 1);
    // Two frames take the time past the end of the rise, where a completion still attached to the
    // shot balloon would have made a second replacement.
    world.stepFrames(2);
    EXPECT_EQ(liveBalloons(), 1);
    EXPECT_FALSE(shot) << "the shot balloon is gone, and its rise's end made no second one";
}

TEST_F(BalloonTest, EverySpawnPointAndAllSixColoursComeUpOverManyBalloons) {
    MoveObject& first = firstBalloon();
    std::set<int32_t> colours;
    std::set<const engine::GameObject*> points;
    MoveObject* balloon = &first;
    // If the six colours are equally likely, the chance that one is missing after 120 draws is
    // about two in a billion, so a failure points to the drawing and not to bad luck.
    for (int i = 0; i < 120; ++i) {
        colours.insert(balloon->tempNo);
        for (const auto& point : spawner().BaloonPosi) {
            // The spawn point is recognised by x alone, because y changes as the balloon rises.
            // Points sharing an x would be counted together.
            if (std::abs(point->transform().position().x - balloon->transform().position().x) < 1e-3f) {
                points.insert(point.get());
            }
        }
        // Calling this directly replaces the balloon at once, without waiting 8 s for each rise.
        balloon->Createballoon();
        world.stepFrames(1);  // its first frame: colour and rise
        balloon = spawner().lastBalloon()->getComponent<MoveObject>();
    }
    // Comparing whole sets also catches an index outside 0 to 5, not just a missing colour.
    EXPECT_EQ(colours, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(points.size(), spawner().BaloonPosi.size());
}

TEST_F(BalloonTest, TheColourTableAndTheColourLine) {
    const struct {
        int32_t index;
        engine::Color colour;
    } table[] = {{0, {1.0f, 0.0f, 0.0f, 1.0f}},    {1, {0.0f, 0.0f, 1.0f, 1.0f}}, {2, {0.0f, 1.0f, 0.0f, 1.0f}},
                 {3, {0.5f, 0.5f, 0.5f, 1.0f}},    {4, {0.0f, 1.0f, 1.0f, 1.0f}},
                 {5, {1.0f, 0.92f, 0.016f, 1.0f}}};
    // The table is checked through the static function, so no scene or balloon is needed yet.
    for (const auto& row : table) {
        EXPECT_EQ(MoveObject::colourOf(row.index), row.colour) << row.index;
    }
    MoveObject& balloon = firstBalloon();
    EXPECT_TRUE(engine::Log::contains(">>>>>>("));
    // A balloon without a mesh keeps its colour.
    engine::GameObject& bare = world.createObject("Bare");
    auto* plain = bare.addComponent<MoveObject>();
    // Called by hand on an object with no mesh renderer, it must return without touching the
    // colour, which stays white.
    plain->ChangeColor();
    EXPECT_EQ(plain->BalloonColor, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    (void)balloon;
}

TEST_F(BalloonTest, MissingPiecesNeitherCrashNorMakeBalloons) {
    loadScene("TargetRange");
    // The marker goes before the first balloon is due, so no balloon in this test can find it.
    world.destroyImmediate(object("Range/FinalPosi"));
    CreateBaloon& s = spawner();
    s.Baloon = "NoSuchBalloon";
    // The spawner's first turn comes within these 61 frames, with a template name that does not
    // exist.
    world.stepFrames(61);
    EXPECT_EQ(liveBalloons(), 0);
    s.Baloon = "Balloon";
    s.BaloonPosi.clear();
    // The name is valid again but the list of points is empty; the direct call must log that and
    // make nothing.
    s.InstanceBaloon();
    EXPECT_EQ(liveBalloons(), 0);
    EXPECT_TRUE(engine::Log::contains("no spawn point"));

    // Without the marker a balloon drifts to its first point's x in a second; without a spawner it just goes.
    engine::GameObject& lone = *cloneBalloon();
    MoveObject& mover = *lone.getComponent<MoveObject>();
    engine::GameObject& point = world.createObject("Drift");
    point.transform().setLocalPosition({7.0f, 0.0f, 0.0f});
    // The way-point is added before the balloon is activated, because its first frame decides
    // where it moves.
    mover.poisi.emplace_back(&point);
    lone.setActive(true);
    // One second of drift is 60 frames; the other two cover the balloon's first frame and the end
    // of the movement.
    world.stepFrames(62);
    EXPECT_NEAR(lone.transform().localPosition().x, 7.0f, 1e-3f);
    EXPECT_EQ(mover.Target.get(), nullptr);
    // This balloon was cloned by the test and has no spawner to ask for a replacement, so after
    // the next frame none is left.
    mover.Createballoon();
    world.stepFrames(1);
    EXPECT_EQ(liveBalloons(), 0);
}

}  // namespace
}  // namespace game::testing
