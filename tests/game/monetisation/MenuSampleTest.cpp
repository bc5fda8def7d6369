// The advert test page in its sample scenes: its own coins, the menu decision two seconds in, a watched video
// confirmed on the coins-added pop-up, and the way between the two scenes.

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/CoinsAddedPopUp.h"
#include "tests/game/monetisation/RewardPopUpsFixture.h"

namespace game::testing {
namespace {

// Opens the sample pages on top of a finished launch, presses their buttons by path and reads
// coins, log lines and scene names. openSample has to come before any press, and a stored value
// the page shows at opening, such as MyCoins, has to be set before that.
class MenuSampleScenes : public RewardPopUpsFixture {
protected:
    void openSample(const char* scene) {
        // Without this wait the launch's own move to the menu could still come and replace the
        // sample scene.
        world.stepSeconds(3.5f);  // the launch has opened the menu
        loadScene(scene);
        world.stepFrames(1);
    }
    std::string coinsShown() { return object("Canvas/Page/Coins").getComponent<engine::Text>()->text; }
    bool pressPage(const std::string& button) {
        std::string error;
        const bool hit =
            ui().pointerAtPath("Canvas/Page/" + button, engine::PointerAction::Click, engine::Vec2(0.0f), &error);
        // The frames run before returning, so a caller can check the new scene right after the
        // press.
        world.stepFrames(2);
        return hit;
    }
};

TEST_F(MenuSampleScenes, ItShowsItsCoinsAndRunsTheMenuDecisionTwoSecondsIn) {
    prefs->setInt("MyCoins", 250);
    openSample("AdsCheckPage");
    EXPECT_EQ(coinsShown(), "Coins:250");
    // Drops earlier lines, so the match below can only be a decision logged after the page opened.
    // It is absent at 1.8 s and present at 2.2 s.
    engine::Log::clearCaptured();
    world.stepSeconds(1.8f);
    EXPECT_FALSE(logged("RunActions pageType=Menu"));
    world.stepSeconds(0.4f);
    EXPECT_TRUE(logged("RunActions pageType=Menu Currentlevelnumber1"));
}

TEST_F(MenuSampleScenes, AWatchedVideoAddsItsThousandAndConfirmsItOnCoinsAdded) {
    openSample("AdsCheckPage");
    EXPECT_EQ(coinsShown(), "Coins:100");
    // The skipped video comes first and must leave the 100 coins alone; the watched one then gives
    // 100 + 1000 = 1100.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        ASSERT_TRUE(pressPage("WatchVideo"));
        endVideo(watched);
        // The fallback of 100 matches what the page shows with nothing stored, so the check holds
        // even if no coins were written.
        EXPECT_EQ(prefs->getInt("MyCoins", 100), watched ? 1100 : 100);
        EXPECT_EQ(shownReward("CoinsAdded"), watched);
    }
    EXPECT_EQ(coinsShown(), "Coins:1100");
    EXPECT_EQ(CoinsAddedPopUp::instance->coinsOnOffer(), 1000);
    EXPECT_EQ(rewards("CoinsAdded/PopUp/Desc").getComponent<engine::Text>()->text, "Thank you for Watching!");
}

TEST_F(MenuSampleScenes, PlayLeadsToTheSampleLevelsAndBackLeadsHome) {
    openSample("AdsCheckPage");
    auto& scenes = *world.system<engine::SceneManager>();
    ASSERT_TRUE(pressPage("Play"));
    EXPECT_EQ(scenes.activeSceneName(), "LevelSelectionSample");
    ASSERT_TRUE(pressPage("Back"));
    EXPECT_EQ(scenes.activeSceneName(), "AdsCheckPage");
    ASSERT_TRUE(pressPage("MoreGames"));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_NE(opened().front().find("pages/developer.html"), std::string::npos) << opened().front();
}

}  // namespace
}  // namespace game::testing
