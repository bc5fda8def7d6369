// The level's second page set on the yard's HUD: the complete page's unlock under the HUD's one ending, the pause
// page, and "Next" straight to the menu, which a background load still under way cannot replace.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/hud/InGameUIManager.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/hud/HudFixture.h"

namespace game {
namespace {

class SecondPageSet : public testing::HudFixture {
protected:
    InGameUIManager& pages() {
        EXPECT_TRUE(InGameUIManager::Obj);
        return *InGameUIManager::Obj;
    }
    // Both the stored unlock and the current level are set before the yard loads, so the scene
    // starts with them. Winning level 2 with 2 stored is what moves the unlock to 3.
    void levelTwoOfTwo() {
        StoreManager::LEVELS_UNLOCK = "LEVELSUNLOCK_Forest";
        saved::setInt("LEVELSUNLOCK_Forest", 2);
        LevelselectionPage::CurrentLevel = 2;
        loadYard();
    }
};

TEST_F(SecondPageSet, TheCompletePageUnlocksTheNextLevelUnderTheOneEnding) {
    levelTwoOfTwo();
    pages().ShowLevelCompletePage();
    EXPECT_TRUE(shown("InGamePages/LevelCompletePage"));
    EXPECT_EQ(saved::getInt("LEVELSUNLOCK_Forest"), 3);
    // Read after the first ending, so whatever that paid is already in the figure and a second
    // payment would show as a difference.
    const int32_t coins = StoreManager::GET_COINS();
    hud().ShowLevelComplete();
    EXPECT_FALSE(shown("LevelComplete"));
    EXPECT_EQ(StoreManager::GET_COINS(), coins);

    // Puts the stored unlock back from 3 to 2; without this the last check would see the value the
    // first half left behind.
    levelTwoOfTwo();
    hud().ShowLevelFailMessage(0);
    pages().ShowLevelCompletePage();
    EXPECT_FALSE(shown("InGamePages/LevelCompletePage")) << "a failed level is not won afterwards";
    EXPECT_EQ(saved::getInt("LEVELSUNLOCK_Forest"), 2);
}

TEST_F(SecondPageSet, ThePausePageHoldsTheLevelAndItsRetryGivesUp) {
    loadYard();
    pages().ShowPausepage();
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    click("InGamePages/PausePage/Panel/Continue");
    EXPECT_FALSE(shown("InGamePages/PausePage"));
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    // Paused a second time because Continue closed the page and set the clock running, and Retry
    // has to restart it by itself.
    pages().ShowPausepage();
    click("InGamePages/PausePage/Panel/Retry");
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_TRUE(shown("InGamePages/LevelFailPage"));
}

TEST_F(SecondPageSet, NextGoesStraightToTheMenuAndAPendingLoadCannotReplaceIt) {
    loadYard();
    // Starts at a value other than 0, and Levelname at one other than "Menu", so the checks after
    // the click prove that Next wrote both.
    UIcontrol::TotalBonusCoins = 80;
    Loadinganim::Levelname = "PlayerTest";
    // Started on the scene manager itself, not through a loading screen. The test steps no frame
    // before the click, so the load is still pending when Next is pressed.
    world.system<engine::SceneManager>()->loadSceneAsync("NIGHT_SCENE1");
    pages().ShowLevelFailPage();
    click("InGamePages/LevelFailPage/Panel/Next");
    EXPECT_EQ(Loadinganim::Levelname, "Menu");
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 0);
    EXPECT_TRUE(shown("InGamePages/LoadingPage"));
    world.stepFrames(2);
    ASSERT_NE(world.findPath("Menu Manager"), nullptr) << "the menu is in";
    // Gives the night level time to arrive if it were still coming; its "Moon" would then be
    // found.
    world.stepFrames(60);
    EXPECT_NE(world.findPath("Menu Manager"), nullptr);
    EXPECT_EQ(world.findPath("Moon"), nullptr) << "the night level loading before never arrives";
}

}  // namespace
}  // namespace game
