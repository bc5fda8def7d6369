// The bot plays real career levels from the first frame to the results page: the kills meet the target, the
// bomb or the hostage is reached, the level is paid, and what it printed tells the story.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/bot/BotRun.h"
#include "game/state/SavedData.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

struct LevelCase {
    int level;
    const char* told;  // a line the progress must hold
};

class BotRunTest : public PlayerFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BotRunTest, WinsTheLevelWithTheRiflesOwnShots) {
    const LevelCase c = GetParam();
    bot::Settings settings;
    settings.level = c.level;
    settings.seconds = 120.0f;
    std::ostringstream out;
    const int coins = saved::getInt("STORECOINS");
    const bot::Result result = bot::run(world, settings, out);
    SCOPED_TRACE(out.str());
    EXPECT_EQ(result.result, "complete") << result.reason;
    EXPECT_GT(result.target, 0);
    EXPECT_EQ(result.kills, result.target);
    EXPECT_GE(result.shots, result.kills) << "every kill took at least one round of its own";
    EXPECT_GE(result.stars, 1);
    EXPECT_LE(result.stars, 3);
    EXPECT_GT(saved::getInt("STORECOINS"), coins) << "the level's reward was paid";
    EXPECT_NE(out.str().find("kill 1 / " + std::to_string(result.target)), std::string::npos);
    EXPECT_NE(out.str().find(c.told), std::string::npos);
    EXPECT_NE(out.str().find(bot::resultLine(settings, result)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Career, BotRunTest,
                         ::testing::Values(LevelCase{2, "in SnowScene_Final"},  // the kills alone
                                           LevelCase{5, "picked up the bomb"},  // a bomb to defuse at night
                                           LevelCase{8, "picked up the hostage"}),  // a hostage in the snow
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

TEST(BotSettings, ModesAndScenesAreTheMenus) {
    struct Case {
        const char* text;
        bool known;
        bot::Mode mode;
        int level;
        const char* scene;
    };
    const Case cases[] = {
        {"career", true, bot::Mode::Career, 1, "NIGHT_SCENE1"},
        {"career", true, bot::Mode::Career, 20, "SnowScene_Final"},
        {"career", true, bot::Mode::Career, 21, "SnowScene_Final"},  // past the last night level
        {"challenge", true, bot::Mode::Challenge, 7, "NIGHT_SCENE1"},
        {"freeworld", true, bot::Mode::FreeWorld, 1, "Theme_1"},
        {"team", true, bot::Mode::Team, 3, "Theme_1"},
        {"Career", false, bot::Mode::Career, 1, ""},
        {"", false, bot::Mode::Career, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bot::Mode mode = bot::Mode::Career;
        ASSERT_EQ(bot::parseMode(c.text, mode), c.known);
        if (!c.known) {
            continue;
        }
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(bot::modeName(mode), std::string(c.text));
        bot::Settings settings;
        settings.mode = mode;
        settings.level = c.level;
        EXPECT_EQ(bot::sceneFor(settings), c.scene);
    }
}

}  // namespace
}  // namespace game::testing
