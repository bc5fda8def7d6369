// The mode page of the real menu scene: its locks for a given progress, drawn afresh on every opening, the modes
// it refuses while locked, and the mode flags each choice leaves (one mode at a time).

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/GameModePage.h"
#include "game/menu/Menupage.h"
#include "game/menu/UIManager.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

// Writes progress into the store, opens the page through UIManager, clicks like a player, and
// compares three things: the page's unlock fields, its lock icons and the static mode flags.
// openMenu must come before openModes, since it loads the scene, and progress must be written
// before openModes, since the locks are worked out on opening. Whether a map was asked for is read
// from the captured log.
class GameModePageTest : public MenuFixture {
protected:
    // Looked up on each call, because openMenu reloads the scene and a kept reference would belong
    // to the old page.
    GameModePage& modes() { return *page("GameModePage").getComponent<GameModePage>(); }

    // Matches any part of a line. Captured lines stay until they are cleared, so an earlier match
    // still counts.
    static bool logged(const std::string& text) {
        for (const std::string& line : engine::Log::captured()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Returns void because ASSERT_TRUE needs it; a failure there leaves this helper but not the
    // test that called it.
    void openModes() {
        UIManager::Obj->ShowModePage();
        world.stepFrames(1);
        ASSERT_TRUE(shown("GameModePage"));
    }
};

TEST_F(GameModePageTest, ProgressOpensChallengeAtFourAndFreeWorldAtSevenOrFourChallenges) {
    struct Case {
        int career, challenge;
        bool challengeOpen, freeWorldOpen;
    };
    openMenu();
    // The cases stand on both sides of each limit: three career levels open nothing, four open the
    // challenges, six still keep free world shut, seven open it. The last case has only one career
    // level, so its four challenges alone must open both modes.
    for (const Case& c : {Case{1, 1, false, false}, Case{3, 3, false, false}, Case{4, 1, true, false},
                          Case{6, 3, true, false}, Case{7, 1, true, true}, Case{1, 4, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.career << " career, " << c.challenge << " challenge");
        prefs->setInt("LEVELSUNLOCK_Forest", c.career);
        prefs->setInt("LEVELS_CHALLENGING", c.challenge);
        openModes();
        EXPECT_EQ(modes().isChallengeUnlcok, c.challengeOpen);
        EXPECT_EQ(modes().isFreeworldUnlock, c.freeWorldOpen);
        EXPECT_TRUE(modes().isTeamModeUnlock);
        EXPECT_EQ(shown("GameModePage/Challenge/ChallengeLock"), !c.challengeOpen);
        EXPECT_EQ(shown("GameModePage/FreeWorld/FreeWorldLock"), !c.freeWorldOpen);
        EXPECT_FALSE(shown("GameModePage/TeamMode/TeamModeLock"));
    }
}

TEST_F(GameModePageTest, ALockedModeRefusesAndCareerClosesThePageOnLevelSelection) {
    openMenu();
    openModes();
    // No progress was written in this test, so both modes are still locked and the two clicks must
    // change nothing.
    click("GameModePage/Challenge");
    click("GameModePage/FreeWorld");
    EXPECT_TRUE(shown("GameModePage"));
    EXPECT_FALSE(UIcontrol::isChallengeMode);
    EXPECT_FALSE(UIcontrol::isFreeWorldMode);
    EXPECT_FALSE(UIcontrol::isCareerMode) << "the open page has cleared the modes";
    click("GameModePage/Career");
    EXPECT_FALSE(shown("GameModePage"));
    EXPECT_TRUE(shown("LevelSelection"));
    EXPECT_EQ(modes().GameMode, GameModePage::GamemodeType::career);
    EXPECT_TRUE(UIcontrol::isCareerMode);
    EXPECT_TRUE(Menupage::IsSolomode);
}

TEST_F(GameModePageTest, EachChoiceLeavesOneModeAndTheOpenMapForFreeWorldAndTeamBattle) {
    prefs->setInt("LEVELSUNLOCK_Forest", 7);
    struct Case {
        const char* button;
        bool career, challenge, freeWorld, solo;
        bool loadsOpenMap;  // the loading screen was asked for "Theme_1"
    };
    for (const Case& c : {Case{"Challenge", false, true, false, true, false},
                          Case{"FreeWorld", false, false, true, true, true},
                          Case{"TeamMode", false, false, false, false, true},
                          Case{"Career", true, false, false, true, false}}) {
        SCOPED_TRACE(c.button);
        // The menu is loaded again in each round, because the previous choice closed the mode
        // page.
        openMenu();
        // Flags left over from another run must not survive the choice.
        UIcontrol::isCareerMode = UIcontrol::isChallengeMode = UIcontrol::isFreeWorldMode = true;
        openModes();
        // Without this the "Theme_1" request from the free world round would still be in the log:
        // team mode would pass without asking for the map, and career, which must not ask, would
        // fail.
        engine::Log::clearCaptured();
        click(std::string("GameModePage/") + c.button);
        EXPECT_EQ(UIcontrol::isCareerMode, c.career);
        EXPECT_EQ(UIcontrol::isChallengeMode, c.challenge);
        EXPECT_EQ(UIcontrol::isFreeWorldMode, c.freeWorld);
        EXPECT_EQ(Menupage::IsSolomode, c.solo);
        // The open map is not built yet, so the load itself soon falls back to the menu: the request is what counts.
        EXPECT_EQ(logged("loading screen: loading \"Theme_1\""), c.loadsOpenMap);
        EXPECT_FALSE(shown("GameModePage"));
    }
}

TEST_F(GameModePageTest, LocksAreDrawnAgainOnEveryOpening) {
    prefs->setInt("LEVELSUNLOCK_Forest", 7);
    openMenu();
    openModes();
    EXPECT_FALSE(shown("GameModePage/Challenge/ChallengeLock"));
    // Changed while the page is open, so only the next opening can show it; going back and opening
    // again must close locks that were open before.
    prefs->setInt("LEVELSUNLOCK_Forest", 1);  // a theme with less progress, say
    click("GameModePage/Back");
    openModes();
    EXPECT_TRUE(shown("GameModePage/Challenge/ChallengeLock"));
    EXPECT_TRUE(shown("GameModePage/FreeWorld/FreeWorldLock"));
    EXPECT_FALSE(modes().isChallengeUnlcok);
}

TEST_F(GameModePageTest, BackReturnsToTheTitlePageInCareerMode) {
    openMenu();
    openModes();
    click("GameModePage/Back");
    EXPECT_FALSE(shown("GameModePage"));
    EXPECT_TRUE(shown("MenuPage"));
    // Opening the page cleared all the modes, so Back has to set career again rather than merely
    // leave it on.
    EXPECT_TRUE(UIcontrol::isCareerMode);
    EXPECT_FALSE(UIcontrol::isChallengeMode);
}

}  // namespace
}  // namespace game::testing
