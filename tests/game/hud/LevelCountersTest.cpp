// The level's counters as every victim and bonus reaches them: a kill reports the target only on the kill that
// meets it, and bonus coins add to the level's total with or without a HUD to show them.

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/hud/LevelCounters.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

class LevelCountersTest : public testing::RifleFixture {};

TEST_F(LevelCountersTest, OnlyTheKillThatMeetsTheTargetReportsIt) {
    struct Case {
        int32_t target;
        int32_t killsBefore;
        bool reached;
    };
    const Case cases[] = {
        {3, 0, false},  // the first of three
        {3, 1, false},
        {3, 2, true},   // the third kill meets the target
        {3, 3, false},  // past the target (a corpse counted again must not restart the final bullet)
        {1, 0, true},
        {0, 0, false},  // a level with no target set: kills count, the target is never met
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target << ", kills before " << c.killsBefore);
        UIcontrol::Leveltarget = c.target;
        UIcontrol::Noofenemieskilled = c.killsBefore;
        EXPECT_EQ(counters::countKill(), c.reached);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, c.killsBefore + 1);
        EXPECT_EQ(UIcontrol::Leveltarget, c.target) << "a kill never moves the target";
    }
}

TEST_F(LevelCountersTest, BonusCoinsAddToTheLevelTotalAndShowWhenThereIsAHud) {
    UIcontrol::TotalBonusCoins = 0;
    counters::addBonusCoins(120);  // no HUD yet: the total still counts
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 120);

    UIcontrol& hud = makeHud();
    counters::addBonusCoins(250);
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 370);
    EXPECT_EQ(hud.BonusCoinText->text, "250") << "the latest bonus";
    EXPECT_EQ(hud.BonusCoinEarned->text, "370") << "the level's total";
}

}  // namespace
}  // namespace game
