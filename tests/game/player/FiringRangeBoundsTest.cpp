// The firing range is closed all round: however far the player walks, the ground is under the feet and a wall
// stops the walk before its edge.

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/player/playercontroller.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

class FiringRangeBounds : public testing::PlayerFixture {};

TEST_F(FiringRangeBounds, WalkingOutEveryWayEndsAtAWallOnSolidGround) {
    struct Case {
        const char* way;
        engine::Vec3 from;
        const char* key;
    };
    const Case cases[] = {
        {"back from the firing line", {0.0f, 0.1f, -40.0f}, "S"},
        {"left round the berm", {-45.0f, 0.1f, -10.0f}, "A"},
        {"right round the berm", {45.0f, 0.1f, -10.0f}, "D"},
        {"ahead beside the back berm", {45.0f, 0.1f, 180.0f}, "W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        loadScene("Range");
        world.stepFrames(2);
        playercontroller& soldier = player();
        soldier.transform().setPosition(c.from);
        world.stepSeconds(0.5f);
        input().keyDown(c.key);
        world.stepSeconds(6.0f);  // about 48 m at the running speed
        input().keyUp(c.key);
        const engine::Vec3 at = soldier.transform().position();
        EXPECT_GT(at.y, -0.2f) << "still on the ground at " << at.x << ", " << at.z;
        EXPECT_LT(engine::math::distance(at, c.from), 47.0f) << "a wall stopped the walk";
    }
}

}  // namespace
}  // namespace game
