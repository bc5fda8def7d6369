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
    bot::Mode mode;
    int level;
    const char* told;  // a line the progress must hold
    int difficulty = 0;
    int enemies = 5;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << bot::modeName(c.mode) << " level " << c.level; }

class BotRunTest : public PlayerFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BotRunTest, WinsTheLevelWithTheRiflesOwnShots) {
    const LevelCase c = GetParam();
    bot::Settings settings;
    settings.mode = c.mode;
    settings.level = c.level;
    settings.difficulty = c.difficulty;
    settings.enemies = c.enemies;
    settings.seconds = 150.0f;
    world.setFrameTime(1.0f / 30.0f);  // a coarser step plays the same level in fewer frames
    std::ostringstream out;
    const int coins = saved::getInt("STORECOINS");
    const bot::Result result = bot::run(world, settings, out);
    SCOPED_TRACE(out.str());
    EXPECT_EQ(result.result, "complete") << result.reason;
    EXPECT_GT(result.target, 0);
    EXPECT_EQ(result.kills, result.target);
    EXPECT_GE(result.shots, result.kills) << "every kill took at least one round of its own";
    EXPECT_NE(out.str().find(c.told), std::string::npos);
    EXPECT_NE(out.str().find(bot::resultLine(settings, result)), std::string::npos);
    if (c.mode == bot::Mode::Team) {
        EXPECT_EQ(saved::getInt("Storeteammodelevel"), c.level + 1) << "a victory raises the stored team level";
        return;
    }
    EXPECT_GE(result.stars, 1);
    EXPECT_LE(result.stars, 3);
    EXPECT_GT(saved::getInt("STORECOINS"), coins) << "the level's reward was paid";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BotRunTest,
    ::testing::Values(LevelCase{bot::Mode::Career, 2, "kill 3 / 3"},                    // the kills alone
                      LevelCase{bot::Mode::Career, 5, "picked up the bomb"},            // a bomb to defuse at night
                      LevelCase{bot::Mode::Career, 8, "picked up the hostage"},         // a hostage in the snow
                      LevelCase{bot::Mode::Challenge, 5, "wave cleared (4 kills so far)"},  // three waves
                      LevelCase{bot::Mode::FreeWorld, 1, "kill 4 / 4", 2, 4},           // four in order, on hard
                      LevelCase{bot::Mode::Team, 1, "score 5 : "}),                     // with the allies
    [](const auto& test) {
        return std::string(bot::modeName(test.param.mode)) + std::to_string(test.param.level);
    });

// A career number no group carries is an empty level: nothing can end it, and the bot says so instead of
// waiting out its time.
TEST_F(PlayerFixture, AnEmptyLevelEndsTheRunAsATimeOutThatSaysWhy) {
    bot::Settings settings;
    settings.level = 22;
    std::ostringstream out;
    const bot::Result result = bot::run(world, settings, out);
    EXPECT_EQ(result.result, "timeout");
    EXPECT_EQ(result.reason, "nothing left to do in the level");
    EXPECT_LT(result.time, 60.0f);
    EXPECT_EQ(result.kills, 0);
    EXPECT_EQ(result.target, 0);
}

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
