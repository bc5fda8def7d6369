#include <gtest/gtest.h>

#include "game/ui_effects/Disableit.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

class DisableitTest : public testing::RifleFixture {};

TEST_F(DisableitTest, PutsItsObjectAwayAfterTheDelayCountedFromEachShowing) {
    engine::GameObject& mark = world.createObject("Mark");
    mark.setActive(false);
    mark.addComponent<Disableit>()->Timedelay = 0.5f;
    mark.setActive(true);
    world.stepSeconds(0.3f);
    EXPECT_TRUE(mark.activeSelf());
    world.stepSeconds(0.25f);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_NE(world.findPath("Mark"), nullptr) << "it deactivates, it does not destroy";

    // Shown again just before an old call would have come due: the new showing gets its full time.
    mark.setActive(true);
    world.stepSeconds(0.3f);
    mark.setActive(false);
    mark.setActive(true);
    world.stepSeconds(0.3f);
    EXPECT_TRUE(mark.activeSelf());
    world.stepSeconds(0.25f);
    EXPECT_FALSE(mark.activeSelf());
}

}  // namespace
}  // namespace game
