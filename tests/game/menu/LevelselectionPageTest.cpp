// The level selection page of the real menu scene: which group it opens on, its paging buttons, locks and help
// hand for a given progress, the slides, a locked level, the two themes and CONTINUE.

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/UIManager.h"
#include "game/state/StoreManager.h"
#include "game/menu/UiMoves.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

// Each test writes the saved progress first and then opens the menu, because the page reads it on
// creation and derives the open level count, the current level, the starting group and the locks
// from it. The results are read from the static fields of LevelselectionPage and StoreManager and
// from the page's widgets. Slides take time, so positions are compared only after enough frames.
class LevelselectionPageTest : public MenuFixture {
protected:
    // Horizontal place of a group in the row: 0 is the group in view, -1280 one parked to the
    // left, 1280 one parked to the right.
    float groupX(int g) { return uimoves::placeOf(page("LevelSelection/Row/Group " + std::to_string(g))).x; }
};

TEST_F(LevelselectionPageTest, OpensOnTheGroupOfTheHighestOpenLevel) {
    struct Case {
        int saved;       // "LEVELSUNLOCK_Forest"
        int unlocked;    // as the page reads it
        int group;
        bool prev, next, hand;
    };
    // The group is (unlocked - 1) / 5, so level 5 is still in group 0 and level 6 opens group 1.
    // Saved 40 would give 7 but stops at group 4, the last, while the count itself stays 40. Saved
    // values below 1 are read as 1. The help hand belongs to the very first level only.
    for (const Case& c : {Case{1, 1, 0, false, true, true}, Case{5, 5, 0, false, true, false},
                          Case{6, 6, 1, true, true, false}, Case{10, 10, 1, true, true, false},
                          Case{11, 11, 2, true, true, false}, Case{21, 21, 4, true, false, false},
                          Case{40, 40, 4, true, false, false}, Case{0, 1, 0, false, true, true},
                          Case{-3, 1, 0, false, true, true}}) {
        SCOPED_TRACE(c.saved);
        prefs->setInt("LEVELSUNLOCK_Forest", c.saved);
        openMenu();
        ASSERT_TRUE(shown("LevelSelection"));
        const LevelselectionPage& levels = *LevelselectionPage::instance;
        EXPECT_EQ(levels.currentGroupIndex, c.group);
        EXPECT_EQ(LevelselectionPage::unlokedlevelcount, c.unlocked);
        EXPECT_EQ(LevelselectionPage::CurrentLevel, c.unlocked);
        EXPECT_EQ(LevelselectionPage::totallevels, 21);
        EXPECT_EQ(shown("LevelSelection/Prev"), c.prev);
        EXPECT_EQ(shown("LevelSelection/Next"), c.next);
        EXPECT_EQ(shown("LevelSelection/HelpHand1"), c.hand);
        for (int g = 0; g < 5; ++g) {
            EXPECT_FLOAT_EQ(groupX(g), g < c.group ? -1280.0f : g > c.group ? 1280.0f : 0.0f) << "group " << g;
        }
        for (int n = 1; n <= 21; ++n) {
            EXPECT_EQ(levelLocked(n), n > c.unlocked) << "level " << n;
        }
    }
}

TEST_F(LevelselectionPageTest, NextAndPrevSlideOneGroupAndStopAtTheEnds) {
    openMenu();
    click("LevelSelection/Next");
    EXPECT_EQ(LevelselectionPage::instance->currentGroupIndex, 1);
    world.stepFrames(6);  // a tenth of a second: the old group is on its way, the new one still waits
    EXPECT_LT(groupX(0), 0.0f);
    EXPECT_GT(groupX(0), -1280.0f);
    EXPECT_FLOAT_EQ(groupX(1), 1280.0f);
    world.stepFrames(60);
    EXPECT_FLOAT_EQ(groupX(0), -1280.0f);
    EXPECT_FLOAT_EQ(groupX(1), 0.0f);
    EXPECT_TRUE(shown("LevelSelection/Prev"));
    // Three clicks from group 1 reach group 4 without waiting for the slides in between; the 60
    // frames afterwards let the last slide end before anything is checked.
    for (int i = 0; i < 3; ++i) {
        click("LevelSelection/Next");
    }
    world.stepFrames(60);
    EXPECT_EQ(LevelselectionPage::instance->currentGroupIndex, 4);
    EXPECT_FALSE(shown("LevelSelection/Next"));
    LevelselectionPage::instance->NextBtnClick();  // a call past the last group, as a held key might make
    EXPECT_EQ(LevelselectionPage::instance->currentGroupIndex, 4);
    click("LevelSelection/Prev");
    world.stepFrames(60);
    EXPECT_EQ(LevelselectionPage::instance->currentGroupIndex, 3);
    EXPECT_FLOAT_EQ(groupX(4), 1280.0f);
    EXPECT_FLOAT_EQ(groupX(3), 0.0f);
    EXPECT_TRUE(shown("LevelSelection/Next"));
}

TEST_F(LevelselectionPageTest, ALockedLevelDoesNothingAndAnOpenOneGoesOnToTheGunShop) {
    prefs->setInt("LEVELSUNLOCK_Forest", 3);
    openMenu();
    // Level 4 is the first locked one at progress 3. CurrentLevel must stay at 3, which opening
    // the page had set.
    click("LevelSelection/Row/Group 0/Level 4");
    EXPECT_TRUE(shown("LevelSelection"));
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 3);
    EXPECT_EQ(UIManager::Obj->PrevPage, "LevelSelection");
    click("LevelSelection/Row/Group 0/Level 2");
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 2);
    EXPECT_FALSE(shown("LevelSelection"));
    // PrevPage names the page just gone to: "LevelSelection" while that page was up, "Upgrade"
    // after the level was accepted.
    EXPECT_EQ(UIManager::Obj->PrevPage, "Upgrade");
}

TEST_F(LevelselectionPageTest, SnowKeepsItsOwnProgressAndEveryMenuStartIsInTheForest) {
    prefs->setInt("LEVELSUNLOCK_Forest", 7);
    prefs->setInt("LEVELSUNLOCK_Snow", 2);
    openMenu();
    click("LevelSelection/Snow");
    EXPECT_EQ(StoreManager::LEVELS_UNLOCK, "LEVELSUNLOCK_Snow");
    // The theme swaps the store key as well as the number, so the count of 2 comes from Snow's own
    // entry while the Forest entry keeps its 7.
    EXPECT_EQ(StoreManager::ThemeType, 2);
    EXPECT_EQ(LevelselectionPage::unlokedlevelcount, 2);
    EXPECT_EQ(page("LevelSelection/Title").getComponent<engine::Text>()->text, "FORESTSNOW THEME");
    EXPECT_FALSE(levelLocked(2));
    EXPECT_TRUE(levelLocked(3));
    // The theme is held in static fields that outlive the scene, so the reload has to set it back;
    // the saved values are untouched.
    openMenu();
    EXPECT_EQ(StoreManager::LEVELS_UNLOCK, "LEVELSUNLOCK_Forest");
    EXPECT_EQ(StoreManager::ThemeType, 1);
    EXPECT_EQ(LevelselectionPage::unlokedlevelcount, 7);
    EXPECT_EQ(page("LevelSelection/Title").getComponent<engine::Text>()->text, "FOREST THEME");
}

TEST_F(LevelselectionPageTest, ContinuePlaysTheHighestOpenLevelButNeverPastTheLast) {
    // Up to 21 the saved level is the one played. Saved 30 plays 21, because there is no level
    // beyond it, even though the open count itself isn't cut.
    for (const auto& [saved, plays] : {std::pair{1, 1}, {9, 9}, {21, 21}, {30, 21}}) {
        prefs->setInt("LEVELSUNLOCK_Forest", saved);
        openMenu();
        click("LevelSelection/Continue");
        EXPECT_EQ(LevelselectionPage::CurrentLevel, plays) << saved;
        EXPECT_EQ(UIManager::Obj->PrevPage, "Upgrade");
    }
}

TEST_F(LevelselectionPageTest, CreationMarksTheTutorialsDoneAndCreatesBothThemesProgress) {
    // Nothing is stored beforehand, so the values below can only come from opening the menu.
    openMenu();
    EXPECT_EQ(prefs->getInt("Help"), 1);
    EXPECT_EQ(prefs->getInt("LEVELSUNLOCK_Forest"), 1);
    EXPECT_EQ(prefs->getInt("LEVELSUNLOCK_Snow"), 1);
}

}  // namespace
}  // namespace game::testing
