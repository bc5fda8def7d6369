// The end of a level on the yard's HUD: stars, reward and unlock, the one latch shared by every ending, the fail
// bar and page, the resume offer, the skip and the doubled bonus through rewarded videos, and the ways out.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetworkDouble.h"
#include "game/hud/InGameUIManager.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/monetisation/ToastHandler.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/hud/HudFixture.h"

namespace game {
namespace {

constexpr const char* kForest = "LEVELSUNLOCK_Forest";

// Adds to the HUD fixture a career level with a chosen unlock count, and short ways to read stars
// and rewards and to fail a level.
class LevelResults : public testing::HudFixture {
protected:
    // Sets the mode, the level and both unlock keys before the yard is loaded, so the new HUD
    // starts with them. It leaves career mode on; a test for challenge mode has to change the
    // flags afterwards.
    void careerLevel(int32_t level, int32_t unlocked) {
        UIcontrol::isCareerMode = true;
        StoreManager::LEVELS_UNLOCK = kForest;
        LevelselectionPage::CurrentLevel = level;
        saved::setInt(kForest, unlocked);
        saved::setInt(std::string(kForest) + "_Original", unlocked);
        loadYard();
    }
    // Levels count from 1 and the table from 0. A bonus level such as 100 lies outside the table
    // and makes at() throw, so pass the level it counts as.
    int32_t reward(int32_t level) { return hud().LevelRewardvalues.at(static_cast<size_t>(level - 1)); }
    std::vector<bool> starsShown() {
        return {shown("LevelComplete/Panel/Star1"), shown("LevelComplete/Panel/Star2"),
                shown("LevelComplete/Panel/Star3")};
    }
    /// The fail message of `index`, then the failed page 0.2 s later.
    void fail(int32_t index) {
        // The 15 frames are 0.25 s, just past the 0.2 s wait before the failed page.
        hud().ShowLevelFailMessage(index);
        world.stepFrames(15);
    }
};

TEST_F(LevelResults, StarsFollowTheHealthLeftAndOnlyTheNamedStarsShow) {
    struct Case {
        float health;
        std::vector<bool> stars;
    };
    // The limits are exclusive: above 60 shows three stars, above 40 two, above 20 one. So 60.5
    // still gives three and 60 only two. Star1 goes out first and Star3 last.
    for (const Case& c : {Case{85, {true, true, true}}, Case{60.5f, {true, true, true}}, Case{60, {false, true, true}},
                          Case{41, {false, true, true}}, Case{40, {false, false, true}},
                          Case{21, {false, false, true}}, Case{20, {false, false, false}},
                          Case{0, {false, false, false}}}) {
        SCOPED_TRACE(c.health);
        loadYard();
        player().hitpoints = c.health;
        hud().ShowLevelComplete();
        EXPECT_EQ(starsShown(), c.stars);
    }
}

TEST_F(LevelResults, TheLitStarsPopInOneAfterAnother) {
    loadYard();
    player().hitpoints = 90;
    hud().ShowLevelComplete();
    world.stepFrames(15);  // 0.25 s: the first star is growing, the third still waits
    const float first = object("HUD/LevelComplete/Panel/Star1").transform().localScale().x;
    const float third = object("HUD/LevelComplete/Panel/Star3").transform().localScale().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_EQ(third, 0.0f);
    // With these 90 frames 1.75 s have passed, enough for the last star to reach full size.
    world.stepFrames(90);
    EXPECT_FLOAT_EQ(object("HUD/LevelComplete/Panel/Star3").transform().localScale().x, 1.0f);
}

TEST_F(LevelResults, CompletingTheFurthestLevelUnlocksTheNextAndPaysOnce) {
    // Level 2 is also the furthest one unlocked, so completing it must open level 3.
    careerLevel(2, 2);
    player().hitpoints = 85;
    UIcontrol::Leveltarget = UIcontrol::Noofenemieskilled = 4;
    // Read before the win, so that the sum below shows one reward for two requests.
    const int32_t coins = StoreManager::GET_COINS();
    hud().ShowLevelComplete();
    hud().ShowLevelComplete();  // a second request: refused
    EXPECT_EQ(StoreManager::GET_COINS(), coins + reward(2));
    EXPECT_EQ(saved::getInt("TotalRewards"), reward(2));
    EXPECT_EQ(saved::getInt(kForest), 3);
    EXPECT_EQ(saved::getInt("LEVELSUNLOCK_Forest_Original"), 3);
    EXPECT_TRUE(shown("LevelComplete"));
    EXPECT_FALSE(shown("Controls"));
    EXPECT_EQ(textOf("LevelComplete/Panel/Enemies/Value"), "4/4");
    EXPECT_EQ(textOf("LevelComplete/Panel/Reward/Value"), std::to_string(reward(2)));
    EXPECT_EQ(textOf("LevelComplete/Panel/Next/Label"), "NEXT");
    EXPECT_EQ(textOf("LevelComplete/Coins/Value"), std::to_string(coins + reward(2)));
    EXPECT_TRUE(engine::Log::contains("ShowLevelComplete: the level has already ended"));
}

TEST_F(LevelResults, ReplaysPayWithoutUnlockingAndBonusLevelsCountAsTheLevelTheyReplace) {
    struct Case {
        int32_t level;
        int32_t unlocked;
        bool career;
        int32_t unlockedAfter;
        int32_t paidFor;
    };
    // Replaying level 1 with five open pays for level 1 and unlocks nothing. Level 100 with three
    // open counts as level 3: it pays that reward and opens 4. Level 200 does the same for 7 and
    // 8. A challenge win pays but leaves the unlock count at 4.
    for (const Case& c : {Case{1, 5, true, 5, 1}, Case{100, 3, true, 4, 3}, Case{200, 7, true, 8, 7},
                          Case{4, 4, false, 4, 4}}) {
        SCOPED_TRACE(c.level);
        careerLevel(c.level, c.unlocked);
        // careerLevel has just switched career mode on, so the mode is set only after it.
        UIcontrol::isCareerMode = c.career;
        UIcontrol::isChallengeMode = !c.career;
        const int32_t coins = StoreManager::GET_COINS();
        hud().ShowLevelComplete();
        EXPECT_EQ(saved::getInt(kForest), c.unlockedAfter);
        EXPECT_EQ(StoreManager::GET_COINS(), coins + reward(c.paidFor));
    }
}

TEST_F(LevelResults, TheFirstEndingWinsAndLaterOnesChangeNothing) {
    // A civilian's fail after a win, a win after a fail, a resume after either, a second fail.
    loadYard();
    // The win takes the latch; the civilian's fail and the resume offer that follow must show no
    // page and change no coins.
    hud().ShowLevelComplete();
    const int32_t coins = StoreManager::GET_COINS();
    fail(4);
    EXPECT_FALSE(shown("LevelFailMessage"));
    EXPECT_FALSE(shown("LevelFailed"));
    hud().ShowResuemPage();
    EXPECT_FALSE(shown("Resumepage"));
    EXPECT_EQ(StoreManager::GET_COINS(), coins);

    // The new load frees the latch for the opposite order, a fail first and then a win.
    loadYard();
    const int32_t rewards = saved::getInt("TotalRewards");
    fail(1);
    hud().ShowLevelComplete();
    hud().ShowLevelFailMessage(4);
    hud().RetryBtnClick();
    EXPECT_FALSE(shown("LevelComplete"));
    // Index 4 would read "You killed civilian!", so the text of index 1 shows that the second fail
    // was dropped.
    EXPECT_EQ(textOf("LevelFailMessage/Text"), "You killed Wrong Enemie!");
    EXPECT_EQ(saved::getInt("TotalRewards"), rewards);
}

TEST_F(LevelResults, EachFailReasonShowsItsMessageThenTheFailedPage) {
    // The order is the fail index itself, 0 to 4, so a message moved in this list no longer
    // matches its reason.
    const char* messages[] = {"You miss the target!", "You killed Wrong Enemie!", "Time up!,You miss the target!",
                              "Out of Health!", "You killed civilian!"};
    for (int32_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        loadYard();
        // Set after the load, because a new HUD puts these counters back to 0.
        UIcontrol::Noofenemieskilled = 3;
        UIcontrol::Noofheadshots = 2;
        // Fails the level from a stopped clock: the failed page comes after a delay, which would
        // never run out at scale 0.
        engine::Time::setScale(0.0f);
        hud().ShowLevelFailMessage(index);
        EXPECT_EQ(engine::Time::scale(), 1.0f) << "the failed page must not wait on a frozen clock";
        EXPECT_TRUE(shown("LevelFailMessage"));
        EXPECT_EQ(textOf("LevelFailMessage/Text"), messages[index]);
        EXPECT_FALSE(shown("LevelFailed"));
        world.stepFrames(15);
        EXPECT_TRUE(shown("LevelFailed"));
        EXPECT_EQ(textOf("LevelFailed/Panel/Kills/Value"), "3");
        EXPECT_EQ(textOf("LevelFailed/Panel/Headshots/Value"), "2");
        EXPECT_EQ(textOf("LevelFailed/Panel/Reward/Value"), "0");
    }
}

TEST_F(LevelResults, AFailIndexOutOfRangeIsIgnoredAndLeavesTheLevelPlaying) {
    loadYard();
    // One below the first index, one past the last of the five, and one far beyond.
    for (const int32_t index : {-1, 5, 99}) {
        hud().ShowLevelFailMessage(index);
    }
    EXPECT_FALSE(shown("LevelFailMessage"));
    // A refused index must not take the latch, or the win below would be turned away as a second
    // ending.
    EXPECT_FALSE(hud().Islevelended);
    hud().ShowLevelComplete();
    EXPECT_TRUE(shown("LevelComplete"));
}

TEST_F(LevelResults, SkipLoadsTheNextCareerLevelOnlyForAWatchedVideo) {
    struct Case {
        int32_t level;
        int32_t unlocked;
        bool career;
        const char* scene;
        int32_t unlockedAfter;
    };
    // Rows at the furthest level raise the unlock count by one. Level 2 with nine open moves on to
    // level 3 but keeps 9, and challenge mode moves on without unlocking.
    for (const Case& c : {Case{4, 4, true, "NIGHT_SCENE1", 5}, Case{5, 5, true, "SnowScene_Final", 6},
                          Case{20, 20, true, "SnowScene_Final", 21}, Case{2, 9, true, "NIGHT_SCENE1", 9},
                          Case{4, 4, false, "NIGHT_SCENE1", 4}, Case{100, 3, true, "SnowScene_Final", 4}}) {
        SCOPED_TRACE(c.level);
        careerLevel(c.level, c.unlocked);
        UIcontrol::isCareerMode = c.career;
        UIcontrol::isChallengeMode = !c.career;
        withAdverts();
        UIcontrol::TotalBonusCoins = 30;
        // A known scene name, so that the check after the broken-off video can tell that nothing
        // was loaded.
        Loadinganim::Levelname = "PlayerTest";
        fail(4);
        EXPECT_TRUE(shown("LevelFailed/Panel/Skip"));
        hud().LFSkipBtnClick();
        endVideo(false);
        EXPECT_EQ(LevelselectionPage::CurrentLevel, c.level) << "a skipped video skips nothing";
        EXPECT_EQ(Loadinganim::Levelname, "PlayerTest");
        // The offer can be taken again after a video that was broken off; only the second one,
        // watched to its end, moves on.
        hud().LFSkipBtnClick();
        endVideo(true);
        const int32_t next = UIcontrol::CareerLevelOf(c.level) + 1;
        EXPECT_EQ(LevelselectionPage::CurrentLevel, next);
        EXPECT_EQ(Loadinganim::Levelname, c.scene);
        EXPECT_EQ(saved::getInt(kForest), c.unlockedAfter);
        EXPECT_EQ(UIcontrol::TotalBonusCoins, 0);
    }
}

TEST_F(LevelResults, TheLastLevelOffersNoSkip) {
    careerLevel(21, 21);
    withAdverts();
    fail(0);
    EXPECT_FALSE(shown("LevelFailed/Panel/Skip"));
    // The handler is called although its button is hidden: it must refuse by itself and not even
    // ask for a video.
    hud().LFSkipBtnClick();
    EXPECT_EQ(ads->videoRequests, 0);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 21);
}

TEST_F(LevelResults, WithoutAdvertsAVideoOfferSaysSoAndPaysNothing) {
    // No advert network is set up here, so the offer has no video to play and falls back to a
    // toast.
    careerLevel(4, 4);
    fail(4);
    hud().LFSkipBtnClick();
    world.stepFrames(2);
    EXPECT_EQ(ToastHandler::LastToast, "Video ad not available please check later");
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 4);
}

TEST_F(LevelResults, TheResumeOfferBringsThePlayerBackOnlyForAWatchedVideo) {
    loadYard();
    withAdverts();
    // Enough damage to kill at once, which opens the resume offer instead of the fail message.
    player().DamagePlayer(200.0f);
    EXPECT_TRUE(shown("Resumepage"));
    EXPECT_TRUE(shown("Resumepage/Bg"));
    EXPECT_TRUE(hud().Isresumepageopened);
    click("Resumepage/Bg/Watch");
    endVideo(false);
    EXPECT_TRUE(shown("Resumepage")) << "the offer stays open for another try";
    EXPECT_TRUE(player().IsDead);
    click("Resumepage/Bg/Watch");
    endVideo(true);
    EXPECT_FALSE(shown("Resumepage"));
    EXPECT_FALSE(player().IsDead);
    EXPECT_EQ(player().hitpoints, 100.0f);
    EXPECT_FALSE(hud().Islevelended) << "a resume does not end the level";
}

TEST_F(LevelResults, TheSixthDeathGoesStraightToOutOfHealth) {
    loadYard();
    withAdverts();
    // Five deaths in a row are each offered a resume and take it. The blow of 500 is well above
    // the 100 health a resume gives, so each one kills again.
    for (int death = 1; death <= 5; ++death) {
        SCOPED_TRACE(death);
        player().DamagePlayer(500.0f);
        ASSERT_TRUE(shown("Resumepage"));
        hud().Watchvideobuttonclicked();
        endVideo(true);
    }
    // The sixth death gets no offer and fails the level directly.
    player().DamagePlayer(500.0f);
    EXPECT_FALSE(shown("Resumepage"));
    EXPECT_EQ(textOf("LevelFailMessage/Text"), "Out of Health!");
}

TEST_F(LevelResults, RefusingTheResumeFailsTheLevel) {
    loadYard();
    player().DamagePlayer(500.0f);
    click("Resumepage/Bg/NoThanks");
    EXPECT_FALSE(shown("Resumepage"));
    EXPECT_EQ(textOf("LevelFailMessage/Text"), "Out of Health!");
}

TEST_F(LevelResults, AVideoThatClosesAfterTheLevelEndedResumesNobody) {
    loadYard();
    withAdverts();
    player().DamagePlayer(500.0f);
    hud().Watchvideobuttonclicked();
    hud().ShowLevelFailMessage(4);  // a civilian falls while the video plays
    // A watched video would normally revive the player, but the fail has already taken the latch,
    // so he stays dead and the offer is gone.
    endVideo(true);
    EXPECT_TRUE(player().IsDead);
    EXPECT_FALSE(shown("Resumepage"));
}

TEST_F(LevelResults, TheDoubledBonusPaysTwiceTheCoinsOnceAndLeaves) {
    loadYard();
    withAdverts();
    // Set after the load, since loading a level does not clear the bonus.
    UIcontrol::TotalBonusCoins = 0;
    hud().ShowLevelComplete();
    EXPECT_FALSE(shown("LevelComplete/Panel/DoubleBonus")) << "no bonus, no offer";

    loadYard();
    withAdverts();
    UIcontrol::TotalBonusCoins = 120;
    hud().ShowLevelComplete();
    ASSERT_TRUE(shown("LevelComplete/Panel/DoubleBonus"));
    // Read after the win has paid its reward, so the difference below is the doubled bonus alone:
    // 2 x 120 = 240.
    const int32_t coins = StoreManager::GET_COINS();
    click("LevelComplete/Panel/DoubleBonus");
    endVideo(false);
    // A video that was broken off pays nothing and leaves the offer open for the second click.
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
    click("LevelComplete/Panel/DoubleBonus");
    endVideo(true);
    EXPECT_EQ(StoreManager::GET_COINS(), coins + 240);
    EXPECT_EQ(textOf("LevelComplete/Panel/Bonus/Value"), "240");
    EXPECT_EQ(Loadinganim::Levelname, "Menu");
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 0);
}

TEST_F(LevelResults, EveryWayOutGoesToTheMenuWithItsLevelSelectionFlag) {
    struct Case {
        const char* operation;
        bool fromLevel;
    };
    // The ways home clear the flag, while upgrade, retry and the victory page's next keep it set.
    for (const Case& c : {Case{"GotoUpgrade", true}, Case{"LFRetryBtnClick", true},
                          Case{"GotoHomeFromLevelFail", false}, Case{"MainMenuBtnClick", false},
                          Case{"GotoHome_Levelwin", false}, Case{"Clickedonvictorynextpage", true}}) {
        SCOPED_TRACE(c.operation);
        loadYard();
        UIcontrol::TotalBonusCoins = 50;
        // The flag has to start as true; otherwise the rows that expect false would pass without
        // the way out doing anything.
        ASSERT_TRUE(InGameUIManager::isFromIngame) << "set by the level's HUD";
        // Each way out is taken with the pause panel open, and the loading page must still come
        // up.
        hud().Showpauseset();
        ASSERT_TRUE(hud().callOperation(c.operation));
        EXPECT_EQ(Loadinganim::Levelname, "Menu");
        EXPECT_TRUE(shown("Loadingset"));
        EXPECT_EQ(UIcontrol::TotalBonusCoins, 0);
        EXPECT_EQ(InGameUIManager::isFromIngame, c.fromLevel);
    }
}

TEST_F(LevelResults, ThePausePanelsRetryShowsTheFailedPageWithoutAMessage) {
    loadYard();
    click("Controls/Pause");
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    // Retry has to start the clock again and close the pause panel before the failed page shows.
    // Unlike the other fails it skips the message.
    click("Pauseset/Panel/Retry");
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_FALSE(shown("Pauseset"));
    EXPECT_FALSE(shown("LevelFailMessage"));
    EXPECT_TRUE(shown("LevelFailed"));
    EXPECT_EQ(textOf("LevelComplete/Panel/Next/Label"), "RETRY");
}

}  // namespace
}  // namespace game
