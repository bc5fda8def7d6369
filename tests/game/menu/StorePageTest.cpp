// The store: each video's reward and its congratulations, the free-rifle count, the rifle it gives, a video
// that has nothing left to give, the shop's display while the store is open, and no advert manager at all.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AdNetworkDouble.h"
#include "engine/ui/Button.h"
#include "game/menu/StorePage.h"
#include "game/menu/UpgradePage.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/ToastHandler.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/menu/PageFixture.h"

namespace game {
namespace {

// Presses the store's buttons, ends each video as watched or skipped, and reads the result from
// coins, kits, saved locks, the congratulations panel and the last toast. A press only asks for
// the video, so a reward can be checked only after endVideo. Default locks are written before the
// page opens, because the rifle offer is judged against them. One test gives each case a fresh
// store, and the last class runs the same page with no advert manager.
class Store : public testing::PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        StoreManager::SetDefaultLocks();
        store = &makePage<StorePage>("StorePage");
        store->Open();
        world.stepFrames(1);
    }

    // Which congratulations variants show, as "1", "2", "3" or "" for the panel hidden.
    std::string congratulations() {
        if (!isShown("StorePage/CongratulationsPage")) {
            return "";
        }
        // The variants are joined instead of stopping at the first, so two showing at once give a
        // text such as "13" and fail a comparison with "1". A visible panel with no variant also
        // gives "".
        std::string shown;
        for (const char* variant : {"1", "2", "3"}) {
            if (isShown(std::string("StorePage/CongratulationsPage/Panel/CongratulationsType") + variant)) {
                shown += variant;
            }
        }
        return shown;
    }

    // Works through the button, which is no longer interactable once five videos have been counted
    // and shown. A test that goes on from there calls the page's handler directly.
    void watchForAGun(bool rewarded = true) {
        press("StorePage/Panel/GunOffer/WatchToUnlockGunBtn");
        endVideo(rewarded);
    }

    // Writes only the plain lock keys and leaves the "_Original" copies alone.
    static void unlockAll(const StoreManager::GunKeys& keys) {
        for (const std::string& key : keys) {
            saved::setString(key, "Unlock");
        }
    }

    StorePage* store = nullptr;
};

TEST_F(Store, CoinsAndAKitArePaidOnlyForAWatchedVideo) {
    // Starting from 40 tells the outcomes apart: a skipped video leaves 40, and a watched one adds
    // 500 to make 540.
    StoreManager::SET_COINS(40);
    press("StorePage/Panel/CoinsOffer/WatchBtn");
    endVideo(false);
    EXPECT_EQ(StoreManager::GET_COINS(), 40);
    EXPECT_EQ(congratulations(), "");

    press("StorePage/Panel/CoinsOffer/WatchBtn");
    endVideo(true);
    EXPECT_EQ(StoreManager::GET_COINS(), 540);
    EXPECT_EQ(textAt("StorePage/Coins/Amount"), "540");
    EXPECT_EQ(congratulations(), "1");

    // The panel is closed before the next offer, so the "2" read afterwards cannot be mixed with
    // the coins' variant.
    press("StorePage/CongratulationsPage/Panel/ContinueBtn");
    EXPECT_EQ(congratulations(), "");
    press("StorePage/Panel/KitOffer/WatchBtn");
    endVideo(true);
    // A new store starts with one kit, so one reward makes two.
    EXPECT_EQ(StoreManager::MedicalKits(), 2);
    EXPECT_EQ(congratulations(), "2");
}

TEST_F(Store, FiveVideosGiveARifleAndEveryOneAfterGivesAnother) {
    EXPECT_EQ(textAt("StorePage/Panel/GunOffer/FreeGunWatchCountTxt"), "WATCH 5 MORE VIDEOS\nTO GET A FREE GUN");
    watchForAGun(false);
    EXPECT_EQ(StoreManager::WatchedVideosCount(), 0) << "a skipped video does not count";
    // The skipped video left the count at 0, so four watched ones bring the text down to 1. The
    // wording stays plural even then: "WATCH 1 MORE VIDEOS".
    for (const int left : {4, 3, 2, 1}) {
        watchForAGun();
        EXPECT_EQ(textAt("StorePage/Panel/GunOffer/FreeGunWatchCountTxt"),
                  "WATCH " + std::to_string(left) + " MORE VIDEOS\nTO GET A FREE GUN");
        EXPECT_EQ(congratulations(), "");
    }
    // Both candidates are checked just before the fifth video, since either type may be drawn and
    // an earlier unlock would spoil the check that follows.
    EXPECT_EQ(saved::getString("AssaultGun2"), "Lock");
    EXPECT_EQ(saved::getString("SniperGun2"), "Lock");
    watchForAGun();
    EXPECT_EQ(congratulations(), "3");
    // Comparing two booleans for inequality is an exclusive or: it fails when neither rifle was
    // unlocked and also when both were.
    EXPECT_NE(saved::getString("AssaultGun2") == "Unlock", saved::getString("SniperGun2") == "Unlock")
        << "exactly one rifle, the lowest locked one of its type";
    EXPECT_FALSE(isShown("StorePage/Panel/GunOffer/FreeGunWatchCountTxt"));
    EXPECT_FALSE(store->WatchToUnlockGunBtn->interactable());

    // The handler is called directly because the button has just been found not interactable.
    store->GetFreeGunClick();  // from the fifth video on, every video gives a rifle
    endVideo(true);
    EXPECT_EQ(StoreManager::WatchedVideosCount(), 6);
    int unlocked = 0;
    // Index 0 is left out because the first rifle of each type is unlocked from the start. Indices
    // 1 to 9 then count just the rifles given by the fifth and sixth videos.
    for (int i = 1; i < 10; ++i) {
        unlocked += saved::getString(StoreManager::AssaultGunUnlock[i]) == "Unlock" ? 1 : 0;
        unlocked += saved::getString(StoreManager::SniperGunUnlock[i]) == "Unlock" ? 1 : 0;
    }
    EXPECT_EQ(unlocked, 2);
}

TEST_F(Store, TheFreeRifleFallsBackToTheOtherTypeAndSkipsTheCopyKey) {
    struct Case {
        const char* name;
        // Both unlockers are static, so plain function pointers can hold them. Calling one
        // directly fixes the type that is tried first and keeps chance out of the result.
        bool (*unlock)();
        bool assaultAllUnlocked;
        bool sniperAllUnlocked;
        const char* expectUnlocked;  // a key, or "" for none
    };
    const Case cases[] = {
        {"assault draw", &StorePage::UnlockAssaultGun, false, false, "AssaultGun2"},
        {"sniper draw", &StorePage::UnlockSniperGun, false, false, "SniperGun2"},
        {"sniper draw, every sniper rifle unlocked", &StorePage::UnlockSniperGun, false, true, "AssaultGun2"},
        {"assault draw, every assault rifle unlocked", &StorePage::UnlockAssaultGun, true, false, "SniperGun2"},
        {"nothing left", &StorePage::UnlockAssaultGun, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh store, because the rifle given is the lowest locked one: with
        // AssaultGun2 already given, the next assault draw would take AssaultGun3.
        prefs = engine::Prefs::inMemory();
        engine::Prefs::setCurrent(prefs.get());
        StoreManager::SetDefaultLocks();
        if (c.assaultAllUnlocked) {
            unlockAll(StoreManager::AssaultGunUnlock);
        }
        if (c.sniperAllUnlocked) {
            unlockAll(StoreManager::SniperGunUnlock);
        }
        // The expected key is wrapped in a std::string because comparing two character pointers
        // would compare addresses, not text.
        EXPECT_EQ(c.unlock(), std::string(c.expectUnlocked) != "");
        if (std::string(c.expectUnlocked) != "") {
            EXPECT_EQ(saved::getString(c.expectUnlocked), "Unlock");
            EXPECT_FALSE(saved::hasKey(std::string(c.expectUnlocked) + "_Original"));
        }
    }
}

TEST_F(Store, AVideoWithNoRifleLeftToGiveSaysSoAndIsNotCounted) {
    unlockAll(StoreManager::AssaultGunUnlock);
    unlockAll(StoreManager::SniperGunUnlock);
    // Seven is past the five needed, so this video would give a rifle if one were locked. With
    // none left, the count must stay at 7 and not become 8.
    StoreManager::WatchedVideosCount(7);
    watchForAGun();
    EXPECT_EQ(ToastHandler::LastToast, StorePage::kAllGunsUnlocked);
    EXPECT_EQ(StoreManager::WatchedVideosCount(), 7);
    EXPECT_EQ(congratulations(), "");
}

TEST_F(Store, ClosingOverTheGunShopShowsItsRifleAgain) {
    auto& shop = makePage<UpgradePage>("UpgradePage");
    shop.Open();
    world.stepFrames(1);
    // The fixture opened the store before this shop existed. It is closed here so that the next
    // Open has to find the shop's display with WeaponRoot empty.
    store->Close();
    store->WeaponRoot = nullptr;  // as authored: the store finds the shop's display itself
    store->Open();
    EXPECT_FALSE(isShown("UpgradePage/Display/GunParent"));
    press("StorePage/Panel/CloseBtn");
    EXPECT_FALSE(isShown("StorePage"));
    EXPECT_TRUE(isShown("UpgradePage/Display/GunParent"));

    store->Open();
    shop.Close();  // the store over level selection
    store->Close();
    // The display's own flag is read because anything inside a closed shop looks hidden whatever
    // its flag says. False means that closing the store did not switch the display back on.
    EXPECT_FALSE(object("UpgradePage/Display/GunParent").activeSelf());
}

class StoreWithoutAdverts : public testing::PageFixture {
protected:
    void SetUp() override {}  // no advert manager in this world
};

TEST_F(StoreWithoutAdverts, EveryOfferSaysNoVideoAndGrantsNothing) {
    StoreManager::SetDefaultLocks();
    auto& store = makePage<StorePage>("StorePage");
    store.Open();
    world.stepFrames(1);
    // The instance is static, so one left over from another test would stop this test here, before
    // an offer could reach it.
    ASSERT_FALSE(AdManager::instance);
    for (const char* offer : {"CoinsOffer/WatchBtn", "KitOffer/WatchBtn", "GunOffer/WatchToUnlockGunBtn"}) {
        SCOPED_TRACE(offer);
        // The three offers give the same toast, so without clearing it the first one's text would
        // satisfy the checks for the other two.
        ToastHandler::LastToast.clear();
        press(std::string("StorePage/Panel/") + offer);
        EXPECT_EQ(ToastHandler::LastToast, AdManager::kVideoNotAvailable);
    }
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    // One kit is the starting amount, so this means that nothing was added.
    EXPECT_EQ(StoreManager::MedicalKits(), 1);
    EXPECT_EQ(StoreManager::WatchedVideosCount(), 0);
}

}  // namespace
}  // namespace game
