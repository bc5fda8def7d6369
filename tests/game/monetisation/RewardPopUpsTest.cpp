// The reward pop-ups after levels: what coins added pays by each button (once per opening, whatever is tapped
// during its close), which gift the gift box draws, and which rifle watch-to-unlock offers, unlocks and shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/ui/Graphic.h"
#include "game/menu/LevelselectionPage.h"
#include "game/monetisation/CoinsAddedPopUp.h"
#include "game/monetisation/GiftBoxPopUp.h"
#include "game/monetisation/ToastHandler.h"
#include "game/monetisation/WatchToUnlockPopUp.h"
#include "game/state/StoreManager.h"
#include "tests/game/monetisation/RewardPopUpsFixture.h"

namespace game::testing {
namespace {

using Desc = AdManager::RewardDescType;

// Cases drive the pop-ups through their static instances as well as through clicks. tap() settles
// first, so a case that must act while a pop-up is still moving calls the button's handler
// directly.
class RewardPopUps : public RewardPopUpsFixture {
protected:
    int32_t coins() { return StoreManager::GET_COINS(); }
    // Dereferences the component unchecked, so the path must name an object that carries a Text
    // itself, not one whose child does.
    std::string textOf(const std::string& path) { return rewards(path).getComponent<engine::Text>()->text; }
};

TEST_F(RewardPopUps, CoinsAddedSaysWhatTheCoinsAreForAndShowsTheAmount) {
    // The order of the rows matters. WelcomeGift leaves the line as it finds it, so its empty
    // expectation holds only after a row that blanked the line; straight after Gift it would still
    // read the congratulation.
    const std::pair<Desc, const char*> cases[] = {
        {Desc::WatchVideo, "Thank you for Watching!"}, {Desc::Sharing, "Thank you for Sharing!"},
        {Desc::Rating, "Thank you for Rating!"},       {Desc::Gift, "Congratulations! Claim your gift."},
        {Desc::Notification, ""},                      {Desc::WelcomeGift, ""},  // left as Notification set it
        {Desc::Other, ""},
    };
    for (const auto& [type, line] : cases) {
        SCOPED_TRACE(line);
        CoinsAddedPopUp::instance->Open(730, type);
        EXPECT_TRUE(shownReward("CoinsAdded"));
        EXPECT_EQ(textOf("CoinsAdded/PopUp/Desc"), line);
        EXPECT_EQ(textOf("CoinsAdded/PopUp/RewardDesc"), "730");
        CoinsAddedPopUp::instance->Close();
    }
    // The second half of the WelcomeGift rule: opened over a Rating text, it must keep that text.
    // The empty row above could not tell keeping from blanking.
    CoinsAddedPopUp::instance->Open(10, Desc::Rating);
    CoinsAddedPopUp::instance->Open(20, Desc::WelcomeGift);
    EXPECT_EQ(textOf("CoinsAdded/PopUp/Desc"), "Thank you for Rating!");
}

// Each row opens an offer, taps one button, ends the video if there is one, then compares the
// balance both before and after the closing animation.
TEST_F(RewardPopUps, CoinsAddedPaysOncePerOpeningWhateverIsTappedBeforeItCloses) {
    struct Case {
        const char* name;
        int32_t offer;
        const char* button;
        int videoEnds;  // -1: no video, 0: skipped, 1: watched
        int32_t paid;
        // Expected visibility once the pop-up has settled: a paid claim closes it, a skipped
        // doubling leaves it up so the player can still choose.
        bool stillOpen;
    };
    const int32_t top = std::numeric_limits<int32_t>::max();
    // The last row guards the doubling against overflow: 2147483642 doubled is 4294967284, beyond
    // int32_t, and the payment must stop at 2147483647 rather than wrap to a negative amount.
    const Case cases[] = {
        {"plain claim", 500, "ClaimBtn", -1, 500, false},
        {"doubled", 500, "Claim2XBtn", 1, 1000, false},
        {"doubling skipped", 500, "Claim2XBtn", 0, 0, true},
        {"doubled at the top of the range", top - 5, "Claim2XBtn", 1, top, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from zero makes the balance equal this row's payment, and leaves room for the
        // row that pays the largest int32_t.
        StoreManager::SET_COINS(0);
        CoinsAddedPopUp::instance->Open(c.offer, Desc::Gift);
        ASSERT_TRUE(tap(std::string("CoinsAdded/PopUp/") + c.button));
        if (c.videoEnds >= 0) {
            endVideo(c.videoEnds == 1);
        }
        // Rows that paid nothing skip the extra taps, because there the offer is still open and a
        // claim would be a legitimate one.
        if (c.paid > 0) {
            // Taps during the doubled claim's half second before it closes change nothing.
            CoinsAddedPopUp::instance->ClaimBtnClick();
            // The handler is called directly because tap() would settle first and let the pop-up
            // close, missing the window under test. A doubling accepted here would put a second
            // video on screen.
            CoinsAddedPopUp::instance->Claim2XBtnClick();
            EXPECT_FALSE(ads->isShowingVideo());
        }
        // Read before settling, this pins the payment to the claim itself; the same check after
        // settling catches a second payment made by the close.
        EXPECT_EQ(coins(), c.paid);
        settle();
        EXPECT_EQ(shownReward("CoinsAdded"), c.stillOpen);
        EXPECT_EQ(coins(), c.paid);
        if (c.paid > 0) {
            EXPECT_EQ(ToastHandler::LastToast, std::to_string(c.paid) + " coins added successfully");
        }
        // Needed for the skipped doubling, whose pop-up is still open; the next row must start
        // from a closed one.
        CoinsAddedPopUp::instance->Close();
    }
}

// At 1.2 s the doubling button has full scale while the plain claim is still at zero; by 3.7 s in
// total the plain claim has arrived too. The exact float comparisons require the pop-in to land on
// 1 and not merely near it.
TEST_F(RewardPopUps, ThePlainClaimPopsInOnlyAfterTheDoublingOffer) {
    CoinsAddedPopUp::instance->Open(500, Desc::Gift);
    world.stepSeconds(1.2f);
    EXPECT_EQ(rewards("CoinsAdded/PopUp/Claim2XBtn").transform().localScale().x, 1.0f);
    EXPECT_EQ(rewards("CoinsAdded/PopUp/ClaimBtn").transform().localScale().x, 0.0f);
    // Over a paused game the pop-up still moves.
    world.time().timeScale = 0.0f;
    world.stepSeconds(2.5f);
    EXPECT_EQ(rewards("CoinsAdded/PopUp/ClaimBtn").transform().localScale().x, 1.0f);
    // Puts the world's clock back to normal speed after the paused stretch.
    world.time().timeScale = 1.0f;
}

// The skipped video comes first on purpose: the gift box stays open and is opened again over
// itself, and the watched pass then leaves coins added on screen for the checks after the loop.
TEST_F(RewardPopUps, TheGiftBoxGivesOneOfItsAmountsThroughCoinsAddedOnlyForAWatchedVideo) {
    AdManager::instance->GiftBoxCoinsList = {600, 1000, 1400};
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        GiftBoxPopUp::instance->Open();
        EXPECT_TRUE(logged("----------- welcomegift open"));
        ASSERT_TRUE(tap("GiftBox/PopUp/ContinueBtn"));
        endVideo(watched);
        EXPECT_EQ(shownReward("GiftBox"), !watched);
        EXPECT_EQ(shownReward("CoinsAdded"), watched);
    }
    // The draw is random, so the case accepts each of the three configured amounts and leaves the
    // spread to the next test.
    const int32_t offer = CoinsAddedPopUp::instance->coinsOnOffer();
    EXPECT_TRUE(offer == 600 || offer == 1000 || offer == 1400) << offer;
    EXPECT_EQ(textOf("CoinsAdded/PopUp/Desc"), "Congratulations! Claim your gift.");
    EXPECT_EQ(coins(), 0) << "nothing paid until a claim";
}

// Sixty draws make a missed amount very unlikely: if the three are equally likely and independent,
// one given amount stays unseen with a chance of (2/3)^60, about 3 in 100 billion.
TEST_F(RewardPopUps, TheGiftBoxDrawsEveryAmountOfItsListAndWithoutAnyPaysNothing) {
    AdManager::instance->GiftBoxCoinsList = {600, 700, 1400};
    std::vector<int32_t> seen;
    for (int i = 0; i < 60; ++i) {
        GiftBoxPopUp::instance->Open();
        GiftBoxPopUp::instance->ContinueBtnClick();
        endVideo(true);
        seen.push_back(CoinsAddedPopUp::instance->coinsOnOffer());
        // Closed without a claim, so the sixty gifts add nothing and the balance can still be
        // checked against zero at the end. It also makes the hidden check for the empty list
        // meaningful.
        CoinsAddedPopUp::instance->Close();
    }
    for (const int32_t amount : {600, 700, 1400}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), amount), seen.end()) << amount;
    }
    AdManager::instance->GiftBoxCoinsList.clear();
    GiftBoxPopUp::instance->Open();
    GiftBoxPopUp::instance->ContinueBtnClick();
    endVideo(true);
    EXPECT_FALSE(shownReward("CoinsAdded"));
    EXPECT_TRUE(logged("GiftBox: no gift amounts configured, nothing paid"));
    EXPECT_EQ(coins(), 0);
}

// The result is a position in UnlockUpgradeIndexs, not an item number, and the search also saves
// it as the next starting point. With items 3, 5 and 8, a result of 1 means item 5.
TEST_F(RewardPopUps, WatchToUnlockSearchesFromTheSavedPositionWithinItsList) {
    WatchToUnlockPopUp& popUp = *WatchToUnlockPopUp::instance;
    popUp.UnlockUpgradeIndexs = {3, 5, 8};
    struct Case {
        const char* name;
        std::vector<int32_t> unlocked;
        int32_t saved;
        int32_t position;
        int32_t savedAfter;
    };
    const int32_t top = std::numeric_limits<int32_t>::max();
    // The starting position is tried first, then the ones after it, wrapping at the end. With 8
    // unlocked and 2 saved, position 2 is taken, so the search goes round to 0. Saved values
    // outside 0 to 2 must still give a valid position: with 3 and 5 unlocked, the huge one ends at
    // 2, the sole locked item.
    const Case cases[] = {
        {"3 unlocked, from 0", {3}, 0, 1, 1},
        {"nothing unlocked", {}, 0, 0, 0},
        {"from the last, wrapping", {8}, 2, 0, 0},
        {"a negative saved position", {3}, -5, 1, 1},
        {"a huge saved position", {3, 5}, top, 2, 2},
        {"only the start locked", {5, 8}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlock marks of the previous row would otherwise count in this one.
        prefs->deleteAll();
        for (const int32_t item : c.unlocked) {
            prefs->setInt(WatchToUnlockPopUp::itemKey(item), 1);
        }
        prefs->setInt(WatchToUnlockPopUp::kCurrentIndexKey, c.saved);
        EXPECT_EQ(popUp.GetLockedUpgradeIndex(), c.position);
        EXPECT_EQ(prefs->getInt(WatchToUnlockPopUp::kCurrentIndexKey), c.savedAfter);
    }
    // A key stored as text reads as locked.
    prefs->deleteAll();
    // Stored as the integer 1, this would unlock item 3 and move the result to 1; position 0 shows
    // that the text was not accepted as an unlock.
    prefs->setString(WatchToUnlockPopUp::itemKey(3), "1");
    EXPECT_EQ(popUp.GetLockedUpgradeIndex(), 0);
}

// Uses the list the scene came with, then an empty one. Both leave nothing to offer, so Open must
// not show the pop-up at all.
TEST_F(RewardPopUps, WatchToUnlockDoesNotOpenWhenEveryListedItemIsUnlocked) {
    WatchToUnlockPopUp& popUp = *WatchToUnlockPopUp::instance;
    for (const int32_t item : popUp.UnlockUpgradeIndexs) {
        prefs->setInt(WatchToUnlockPopUp::itemKey(item), 1);
    }
    popUp.Open();
    EXPECT_FALSE(shownReward("WatchToUnlock"));
    popUp.UnlockUpgradeIndexs.clear();
    popUp.Open();
    EXPECT_FALSE(shownReward("WatchToUnlock")) << "an empty list counts as all unlocked";
}

// Links a listed item to the gun shop's own key. In these rows items up to 10 are assault guns
// under the same number, and higher ones are sniper guns counted from 11, so 12 becomes SniperGun2
// and 18 becomes SniperGun8.
TEST_F(RewardPopUps, AWatchedVideoUnlocksTheShopRifleAndTheSuccessViewStays) {
    struct Case {
        int32_t item;
        const char* rifleKey;
    };
    const Case cases[] = {{5, "AssaultGun5"}, {10, "AssaultGun10"}, {12, "SniperGun2"}, {18, "SniperGun8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        prefs->deleteAll();
        // Must follow deleteAll, which also wipes the rifles' lock entries; the "Lock" expected
        // before the video comes from here.
        StoreManager::SetDefaultLocks();
        WatchToUnlockPopUp& popUp = *WatchToUnlockPopUp::instance;
        popUp.IsShowUnlockedPop = false;  // as a new launch's pop-up
        // A list of one leaves the search no choice, so the offer is this row's item whatever
        // position was saved.
        popUp.UnlockUpgradeIndexs = {c.item};
        popUp.Open();
        ASSERT_TRUE(shownReward("WatchToUnlock/PopUp/WatchTounlockPop"));
        EXPECT_EQ(prefs->getString(c.rifleKey), "Lock");
        popUp.WatchToUnlockBtnClick();
        endVideo(false);
        EXPECT_EQ(prefs->getString(c.rifleKey), "Lock") << "a skipped video unlocks nothing";
        EXPECT_TRUE(shownReward("WatchToUnlock/PopUp/WatchTounlockPop"));
        popUp.WatchToUnlockBtnClick();
        endVideo(true);
        EXPECT_EQ(prefs->getInt(WatchToUnlockPopUp::itemKey(c.item)), 1);
        EXPECT_EQ(prefs->getString(c.rifleKey), "Unlock");
        EXPECT_EQ(prefs->getInt(WatchToUnlockPopUp::kWatchedKey), 1);
        EXPECT_TRUE(shownReward("WatchToUnlock/PopUp/CongratulationsPop"));
        EXPECT_FALSE(shownReward("WatchToUnlock/PopUp/WatchTounlockPop"));
        popUp.ContinueBtnClick();
        // The one listed item is unlocked by now, which on a new launch would keep the pop-up
        // shut; after an unlock in the same run it opens on the success view instead.
        popUp.Open();
        EXPECT_TRUE(shownReward("WatchToUnlock/PopUp/CongratulationsPop")) << "shown again in this run";
    }
}

// With item 13 unlocked the offer moves to position 1, and the picture at that position,
// Upgrade15, must be the one of the three that is visible.
TEST_F(RewardPopUps, WatchToUnlockShowsTheOfferedRifleAndFadesInNoThanks) {
    WatchToUnlockPopUp& popUp = *WatchToUnlockPopUp::instance;
    prefs->setInt(WatchToUnlockPopUp::itemKey(13), 1);
    popUp.Open();
    EXPECT_EQ(popUp.SelectedUpgradeIndex, 1);
    EXPECT_FALSE(shownReward("WatchToUnlock/PopUp/Upgrades/Upgrade13"));
    EXPECT_TRUE(shownReward("WatchToUnlock/PopUp/Upgrades/Upgrade15"));
    EXPECT_FALSE(shownReward("WatchToUnlock/PopUp/Upgrades/Upgrade18"));
    auto& label = *rewards("WatchToUnlock/PopUp/WatchTounlockPop/NoThanksBtn/Label").getComponent<engine::Text>();
    EXPECT_EQ(label.color.a, 0.0f);
    world.stepSeconds(3.0f);
    // The wide bounds accept any reasonable fade curve: 3 s after opening the label must be partly
    // visible, and at 4.5 s fully opaque.
    EXPECT_GT(label.color.a, 0.2f);
    EXPECT_LT(label.color.a, 0.8f);
    world.stepSeconds(1.5f);
    EXPECT_EQ(label.color.a, 1.0f);
    // Fewer pictures than items: the position without one shows nothing and nothing breaks.
    popUp.Close();
    // Hidden by hand, because once the picture list is cut to one entry the pop-up no longer holds
    // this picture and could not hide it.
    rewards("WatchToUnlock/PopUp/Upgrades/Upgrade15").setActive(false);
    popUp.AllUpgrades.resize(1);
    popUp.Open();
    EXPECT_TRUE(shownReward("WatchToUnlock/PopUp/WatchTounlockPop"));
    EXPECT_FALSE(shownReward("WatchToUnlock/PopUp/Upgrades/Upgrade15"));
}

}  // namespace
}  // namespace game::testing
