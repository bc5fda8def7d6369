// The level set-up: which group a selection brings to life (bonus groups, "_" suffixes, names without a number),
// fog, the challenge groups, the player's start and the secret agent's pick.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Render.h"
#include "engine/render/WorldMarks.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/enemies/map/CheckMapobject.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "tests/game/enemies/agents/AgentsFixture.h"
#include "tests/game/enemies/level/LevelFixture.h"

namespace game::testing {
namespace {

// An empty optional stands for a name that yields no number, which keeps it apart from a group
// numbered 0.
struct NameCase {
    const char* name;
    std::optional<int32_t> number;
};

TEST(LevelshandlerGroupNumber, ReadsTheNumberAfterTheFiveCharacterPrefixUpToTheFirstUnderscore) {
    // The prefix is skipped by length and not compared, so "Bonus200_snow_2" drops "Bonus" and
    // reads "200" up to the first underscore. "Lvl" is shorter than the prefix and "Level_4" has
    // nothing between prefix and underscore, so both give no number. Signs and trailing letters
    // are refused rather than skipped, and 99999999999 does not fit in 32 bits.
    const NameCase cases[] = {
        {"Level1", 1},          {"Level12", 12},        {"Level3_night", 3}, {"Level100", 100},
        {"Bonus200_snow_2", 200}, {"Level21_", 21},     {"Lvl", std::nullopt}, {"Level", std::nullopt},
        {"Level_4", std::nullopt}, {"LevelAB", std::nullopt}, {"Level1a", std::nullopt},
        {"Level-1", std::nullopt}, {"Level+1", std::nullopt}, {"Level99999999999", std::nullopt}, {"", std::nullopt},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(Levelshandler::GroupNumber(c.name), c.number) << c.name;
    }
}

class LevelshandlerTest : public LevelFixture {};

// One selection with the two saved bonus flags, and the state the set-up should leave behind.
struct CareerCase {
    int level;
    int bonus3;
    int bonus7;
    const char* active;  // the career groups left active
    int currentLevel;  // the level number afterwards
    bool fog;
};

TEST_F(LevelshandlerTest, CareerActivatesTheOneGroupOfTheLevelWithBonusGroupsStandingInForThreeAndSeven) {
    // Each flag is tried against the other level as well: flag 3 turns level 3 into group 100 but
    // leaves level 7 alone, and flag 7 does the reverse.
    const CareerCase cases[] = {
        {1, 0, 0, "Level1", 1, false},
        {2, 0, 0, "Level2_night", 2, false},  // matched by its number before the "_"
        {3, 0, 0, "Level3", 3, false},
        {3, 1, 0, "Level100", 100, false},
        {3, 0, 1, "Level3", 3, false},
        {7, 0, 1, "Level200", 200, true},  // the night bonus brings its fog whatever the map
        {7, 1, 0, "Level7", 7, false},
        {5, 0, 0, "", 5, false},  // no group of that number: an empty level
    };
    for (const CareerCase& c : cases) {
        // Both flags are written for every case, because saved values outlive a scene load and a 1
        // from one row would otherwise leak into the next.
        saved::setInt("BonusLevel_3", c.bonus3);
        saved::setInt("BonusLevel_7", c.bonus7);
        loadGroups(Mode::Career, c.level);
        // The helper joins the names of all active groups, so equality also proves that no second
        // group was left on.
        EXPECT_EQ(activeCareerGroups(), c.active) << "level " << c.level;
        // A bonus group replaces the selected number itself: level 3 reads 100 afterwards.
        // loadGroups writes the number again for the next case.
        EXPECT_EQ(LevelselectionPage::CurrentLevel, c.currentLevel) << "level " << c.level;
        EXPECT_EQ(engine::RenderSettings::current(world)->fog, c.fog) << "level " << c.level;
        EXPECT_FALSE(object("Challenge/Level1").activeSelf());
    }
}

TEST_F(LevelshandlerTest, ChallengeActivatesItsOwnGroupAndLeavesTheCareerGroupsAlone) {
    // The challenge group is matched by number too, with its "_a" suffix ignored.
    loadGroups(Mode::Challenge, 2);
    EXPECT_TRUE(object("Challenge/Level2_a").activeSelf());
    EXPECT_FALSE(object("Challenge/Level1").activeSelf());
    EXPECT_EQ(activeCareerGroups(), "");
    // In this mode no pick of a secret agent is left pending.
    EXPECT_FALSE(world.findPath("Levels")->getComponent<Levelshandler>()->isInvoking("AssignGreenAi"));
}

// The load alone leaves the group asleep; EnableFreeWorld is the step that wakes it and schedules
// the pick. The test checks that the call is pending, not whom it picks.
TEST_F(LevelshandlerTest, FreeWorldWaitsForItsPageThenWakesItsGroupAndPicksTheSecretAgent) {
    loadGroups(Mode::FreeWorld, 1);
    EXPECT_FALSE(object("FreeWorld").activeSelf());
    EXPECT_EQ(activeCareerGroups(), "");
    Levelshandler::Obj->EnableFreeWorld();
    EXPECT_TRUE(object("FreeWorld").activeSelf());
    EXPECT_TRUE(Levelshandler::Obj->isInvoking("AssignGreenAi"));
}

// The flag is a static and so survives a scene load. It is raised before each load, and every mode
// is tried separately so that the reset cannot hang on one mode's branch.
TEST_F(LevelshandlerTest, ANewLevelsHudClearsTheFinalBulletOfTheLastOneInEveryMode) {
    for (Mode mode : {Mode::FreeWorld, Mode::Career, Mode::Challenge}) {
        Finalbullet::IsFinalBullet = true;  // the last level ended with its final bullet
        loadGroups(mode, 1);
        EXPECT_FALSE(Finalbullet::IsFinalBullet) << static_cast<int>(mode);
    }
}

// A selection and the place where the player should stand once the level has started.
struct StartCase {
    Mode mode;
    int level;
    engine::Vec3 position;
    bool turned;  // the player takes the start object's heading too
};

TEST_F(LevelshandlerTest, ThePlayerStartsAtTheGroupsStartPoint) {
    const StartCase cases[] = {
        {Mode::Career, 1, {1.0f, 0.05f, 2.0f}, false},
        {Mode::Career, 2, {2.0f, 0.05f, 2.0f}, false},
        {Mode::Challenge, 1, {11.0f, 0.05f, 2.0f}, false},
    };
    for (const StartCase& c : cases) {
        loadGroups(c.mode, c.level);
        // One more frame after the one loadGroups runs, so that the player is read after being
        // placed.
        world.stepFrames(1);
        const engine::Transform& body = player().transform();
        EXPECT_NEAR(glm::length(body.position() - c.position), 0.0f, 1e-3f) << c.level;
        // The heading stays at 0 here: these starts are expected to give a place and not a
        // direction.
        EXPECT_NEAR(body.eulerAngles().y, 0.0f, 1e-3f) << c.level;
    }
}

TEST_F(LevelshandlerTest, FreeWorldDrawsOneOfItsStartPointsAndWithoutThemTakesTheStartsPlaceAndHeading) {
    loadGroups(Mode::FreeWorld, 1);
    Levelshandler::Obj->EnableFreeWorld();
    world.stepFrames(1);
    const engine::Vec3 at = player().transform().position();
    // The draw may fall on either point, so both are accepted within a millimetre and anything
    // else fails.
    const bool onAPoint = glm::length(at - engine::Vec3(40.0f, 0.05f, 40.0f)) < 1e-3f ||
                          glm::length(at - engine::Vec3(-40.0f, 0.05f, 40.0f)) < 1e-3f;
    EXPECT_TRUE(onAPoint) << at.x << " " << at.z;

    // Team battle (no solo mode flag) and a free world without points take the start object's heading too.
    loadGroups(Mode::TeamBattle, 1);
    // The group is woken by hand to bring its start into play, at (7, 0.05, 2) and facing 90
    // degrees. The two frames that follow let the player be moved there.
    object("Career/Level7").setActive(true);
    world.stepFrames(2);
    EXPECT_NEAR(glm::length(player().transform().position() - engine::Vec3(7.0f, 0.05f, 2.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(player().transform().eulerAngles().y, 90.0f, 1e-2f);
}

// Uses the yard's real agents, since the pick is visible only in their numbers and markers.
class SecretAgentTest : public AgentsFixture {};

TEST_F(SecretAgentTest, OneOfTheNumberedAgentsIsPickedAndOnlyItsMarkerTurnsCyan) {
    loadCareer(2);
    world.stepFrames(2);  // the markers take their renderers on their first frame
    engine::GameObject& levels = world.createObject("Levels");
    // The handler is added after the scene is up and its pick is called directly, so no timer has
    // to run out first.
    auto* handler = levels.addComponent<Levelshandler>();
    UIcontrol::AiNummberIndex = 3;  // the set-up restarts the numbering; the yard's agents have theirs already
    UIcontrol::isAiNotToKill = true;
    handler->AssignGreenAi();
    ASSERT_GE(UIcontrol::AiPlayerNotToKill, 1);
    ASSERT_LE(UIcontrol::AiPlayerNotToKill, 3);
    int cyan = 0;
    for (int i = 1; i <= 3; ++i) {
        auto* marker = agentObject(i).getComponentInChildren<CheckMapobject>(true);
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(marker->MiniMap);
        const bool isCyan = marker->MiniMap->color == engine::Color{0.0f, 1.0f, 1.0f, 1.0f};
        // Compared as an equality of two truths, so it fails both for a picked agent that is not
        // cyan and for a cyan agent that was not picked.
        EXPECT_EQ(isCyan, health(i).AiRandomNumber == UIcontrol::AiPlayerNotToKill) << "agent " << i;
        cyan += isCyan ? 1 : 0;
    }
    // Guards against a pick that matches no agent at all, which the loop's comparison alone would
    // let through.
    EXPECT_EQ(cyan, 1);
}

// Agents are numbered from 1, so a pick of 0 means nobody. The two halves remove one condition
// each: first the rule is off while agents exist, then the rule is on while the count is 0 and
// there is no number to draw.
TEST_F(SecretAgentTest, NoSecretAgentRuleOrNoNumberedAgentPicksNothing) {
    loadCareer(2);
    auto* handler = world.createObject("Levels").addComponent<Levelshandler>();
    handler->AssignGreenAi();  // the rule is off
    EXPECT_EQ(UIcontrol::AiPlayerNotToKill, 0);
    UIcontrol::isAiNotToKill = true;
    UIcontrol::AiNummberIndex = 0;
    handler->AssignGreenAi();
    EXPECT_EQ(UIcontrol::AiPlayerNotToKill, 0);
}

}  // namespace
}  // namespace game::testing
