// The gun shop: what opens on a fresh install, buying with coins, browsing, the tabs, the rifle PLAY starts
// the level with, the scene each level plays in, the watch-to-unlock offer, the recoil and the assembly.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdNetworkDouble.h"
#include "engine/ui/Graphic.h"
#include "game/hud/Loadinganim.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/UpgradeGunAnimation.h"
#include "game/menu/UpgradePage.h"
#include "game/monetisation/ToastHandler.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/menu/PageFixture.h"

namespace game {
namespace {

// Opens the gun shop and checks what it shows against the saved locks and coins and against the
// static choice a level starts with. The shop's index counts from 0 while models and keys count
// from 1, so index 2 is the model Assault3 and the key AssaultGun3; type 1 is assault and type 2
// is sniper. PLAY has two outcomes: on a locked rifle it tries to buy, and on an unlocked one it
// starts a level after a short delay. The choice of map is tested without a page, and the assembly
// on an object of its own.
constexpr const char* kStats = "UpgradePage/MenuSet/Stats/";

class GunShop : public testing::PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        shop = &makePage<UpgradePage>("UpgradePage");
        shop->Open();
        world.stepFrames(1);
    }

    // The number counts from 1, one more than the shop's index for the same rifle.
    engine::GameObject& model(const char* type, int number) {
        return object("UpgradePage/Display/GunParent/" + std::string(type) + std::to_string(number));
    }
    // Counts each model's own active flag over both types, so a result of 1 also proves that the
    // model shown before was switched off.
    int shownModels() {
        int shown = 0;
        for (int i = 1; i <= 10; ++i) {
            shown += model("Assault", i).activeSelf() ? 1 : 0;
            shown += model("Sniper", i).activeSelf() ? 1 : 0;
        }
        return shown;
    }

    UpgradePage* shop = nullptr;
};

TEST_F(GunShop, AFreshInstallOpensOnTheFirstAssaultRifleWithNoPrice) {
    EXPECT_EQ(shop->Index, 0);
    EXPECT_TRUE(model("Assault", 1).activeSelf());
    EXPECT_EQ(shownModels(), 1);
    EXPECT_FALSE(isShown(std::string(kStats) + "BuyBtn"));
    EXPECT_FALSE(isShown(std::string(kStats) + "WatchVideoBtn"));
    EXPECT_EQ(textAt(std::string(kStats) + "Name"), "RANGER");
    EXPECT_FLOAT_EQ(shop->im_DamageBar->fillAmount, shop->fAssaultDamageVal[0]);
    EXPECT_TRUE(isShown("UpgradePage/MenuSet/AssaultTab/Selected"));
    EXPECT_FALSE(isShown("UpgradePage/MenuSet/SniperTab/Selected"));
    EXPECT_TRUE(isShown("UpgradePage/MenuSet/HelpHand")) << "the chosen level is level 1";
    // The fallback of -1 shows that the 0 was really written when the shop opened.
    EXPECT_EQ(saved::getInt("OneTimeInGame", -1), 0);
    EXPECT_EQ(saved::getString("SniperGun10"), "Lock") << "missing locks are made on opening";
}

TEST_F(GunShop, PlayOnALockedRifleBuysItWhenTheCoinsCoverIt) {
    struct Case {
        const char* name;
        int type;
        int index;
        int coins;
        bool bought;
        int coinsAfter;
    };
    // Coins sit right at the edge of each price. The exact price buys and leaves 0, while one coin
    // less, 4999 of 5000 or 99999 of 100000, buys nothing and costs nothing.
    const Case cases[] = {
        {"the last sniper rifle costs 10000", 2, 9, 10000, true, 0},
        {"the third assault rifle", 1, 2, 10000, true, 0},
        {"one coin short", 1, 1, 4999, false, 4999},
        {"the last assault rifle costs 100000", 1, 9, 99999, false, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToastHandler::LastToast.clear();
        StoreManager::SET_COINS(c.coins);
        // The type has to be set before Open, which shows that type's rifles. SelectGun then picks
        // the index within it.
        playercontroller::SelectedGunType = c.type;
        shop->Open();
        shop->SelectGun(c.index);
        press(std::string(kStats) + "PlayBtn");
        const std::string& key = UpgradePage::LockKey(c.type, c.index);
        EXPECT_EQ(saved::getString(key), c.bought ? "Unlock" : "Lock");
        // Buying writes the lock under two keys. A copy key that was never written reads as an
        // empty text.
        EXPECT_EQ(saved::getString(key + "_Original"), c.bought ? "Unlock" : "");
        EXPECT_EQ(StoreManager::GET_COINS(), c.coinsAfter);
        EXPECT_EQ(isShown(std::string(kStats) + "BuyBtn"), !c.bought);
        EXPECT_EQ(ToastHandler::LastToast, c.bought ? "" : UpgradePage::kNotEnoughCoins);
        EXPECT_FALSE(shop->isInvoking("Delay")) << "buying does not start the level";
        // The rifle is locked again so that one case cannot affect the next: opening a type goes
        // by which of its rifles are unlocked.
        saved::setString(key, "Lock");
        saved::setString(key + "_Original", "");
    }
}

TEST_F(GunShop, ALockedRifleShowsItsPriceWithALeadingSpace) {
    press("UpgradePage/MenuSet/NextBtn");
    press("UpgradePage/MenuSet/NextBtn");
    EXPECT_EQ(shop->Index, 2);
    EXPECT_TRUE(isShown(std::string(kStats) + "BuyBtn"));
    EXPECT_EQ(textAt(std::string(kStats) + "BuyBtn/Price"), " 10000");
    EXPECT_EQ(playercontroller::Gunindexvalue, 2) << "browsing writes the index";
    EXPECT_TRUE(model("Assault", 3).activeSelf());
    EXPECT_EQ(shownModels(), 1);
    EXPECT_TRUE(isShown("UpgradePage/MenuSet/Highlight1")) << "the arrows leave the thumbnail highlight alone";
}

TEST_F(GunShop, BrowsingStopsAtBothEnds) {
    shop->Prev();
    EXPECT_EQ(shop->Index, 0);
    shop->SelectGun(9);
    shop->Next();
    EXPECT_EQ(shop->Index, 9);
    EXPECT_TRUE(isShown("UpgradePage/MenuSet/Highlight10"));
    EXPECT_FALSE(isShown("UpgradePage/MenuSet/Highlight1"));
    // 10 is one past the last index and -1 is before the first. Both are ignored, not moved to the
    // nearest rifle, or the last call would have ended on index 0.
    shop->SelectGun(10);
    shop->SelectGun(-1);
    EXPECT_EQ(shop->Index, 9) << "a thumbnail that does not exist changes nothing";
}

TEST_F(GunShop, ATabReopensOnTheLastUnlockedRifleOfItsType) {
    // The arguments are the type and the index from 0, so these unlock AssaultGun4 and SniperGun7.
    // The rifles in between stay locked, so the tab must look for the highest unlocked index and
    // not stop at the first locked one.
    UpgradePage::UnlockGun(1, 3);
    UpgradePage::UnlockGun(2, 6);
    press("UpgradePage/MenuSet/SniperTab");
    EXPECT_EQ(playercontroller::SelectedGunType, 2);
    EXPECT_EQ(shop->Index, 6);
    EXPECT_TRUE(model("Sniper", 7).activeSelf());
    EXPECT_EQ(textAt(std::string(kStats) + "Name"), "REAPER");
    EXPECT_TRUE(isShown("UpgradePage/MenuSet/SniperTab/Selected"));
    press("UpgradePage/MenuSet/AssaultTab");
    EXPECT_EQ(shop->Index, 3);
    EXPECT_EQ(shownModels(), 1);
}

TEST_F(GunShop, PlayStartsTheLevelWithTheRifleShownNotOneBrowsedPast) {
    LevelselectionPage::CurrentLevel = 4;
    for (int i = 0; i < 5; ++i) {
        shop->Next();  // assault rifle 6, locked
    }
    // Both types share this one index, so the locked rifle's 5 is still in it when the tab
    // changes. PLAY must start with the 0 of the sniper rifle shown.
    EXPECT_EQ(playercontroller::Gunindexvalue, 5);
    press("UpgradePage/MenuSet/SniperTab");  // shows sniper rifle 1, unlocked
    // Earlier log lines are dropped, so the level line checked at the end can only come from this
    // press.
    engine::Log::clearCaptured();
    press(std::string(kStats) + "PlayBtn");
    EXPECT_EQ(playercontroller::SelectedGunType, 2);
    EXPECT_EQ(playercontroller::Gunindexvalue, 0);
    EXPECT_EQ(Loadinganim::Levelname, "");
    world.step(0.05f);
    EXPECT_EQ(Loadinganim::Levelname, "") << "the loading page shows before the level is named";
    // The two steps bracket the delay: no level is named after 0.05 s, and it is named once 0.11 s
    // have passed.
    world.step(0.06f);
    EXPECT_EQ(Loadinganim::Levelname, "SnowScene_Final");
    EXPECT_TRUE(engine::Log::contains("upgrade page currentLevel=4"));
}

TEST(GunShopScenes, EachLevelPlaysInItsMap) {
    // Odd levels from 1 to 19 play at night and even ones in the snow. Level 21 is odd but plays
    // in the snow, so the odd rule must not be carried beyond 19.
    const std::pair<int, const char*> cases[] = {{1, "NIGHT_SCENE1"},    {3, "NIGHT_SCENE1"},
                                                 {5, "NIGHT_SCENE1"},    {19, "NIGHT_SCENE1"},
                                                 {2, "SnowScene_Final"}, {4, "SnowScene_Final"},
                                                 {20, "SnowScene_Final"}, {21, "SnowScene_Final"}};
    for (const auto& [level, scene] : cases) {
        EXPECT_EQ(UpgradePage::SceneForLevel(level), scene) << level;
    }
}

TEST_F(GunShop, WatchIsOfferedForALockedRifleWhenAVideoIsThere) {
    shop->SelectGun(4);
    EXPECT_TRUE(isShown(std::string(kStats) + "WatchVideoBtn"));
    ads->ready = false;
    // Changing the advert state does not redraw the shop, so the locks are assigned again to make
    // the button follow it.
    shop->AssignLocks();
    EXPECT_FALSE(isShown(std::string(kStats) + "WatchVideoBtn")) << "no video, no offer";
    ads->ready = true;
    // The offer has to be back on screen before the presses below can use it.
    shop->AssignLocks();

    press(std::string(kStats) + "WatchVideoBtn");
    endVideo(false);
    EXPECT_EQ(saved::getString("AssaultGun5"), "Lock") << "a skipped video unlocks nothing";
    press(std::string(kStats) + "WatchVideoBtn");
    endVideo(true);
    EXPECT_EQ(saved::getString("AssaultGun5"), "Unlock");
    EXPECT_EQ(saved::getString("AssaultGun5_Original"), "Unlock");
    EXPECT_FALSE(isShown(std::string(kStats) + "WatchVideoBtn"));
    EXPECT_FALSE(isShown(std::string(kStats) + "BuyBtn"));
}

TEST_F(GunShop, TheShownRifleRecoilsAndSettlesBack) {
    engine::GameObject& rifle = model("Assault", 1);
    // The place is copied before the press, since the model itself moves and could not serve as
    // its own reference later.
    const engine::Vec3 rest = rifle.transform().localPosition();
    press("UpgradePage/MenuSet/DisplayArea");
    world.stepFrames(1);
    EXPECT_LT(rifle.transform().localPosition().z, rest.z - 0.03f) << "kicked back towards z -0.27";
    // Forty frames are enough for the recoil to end within 0.0001 of the starting depth, so
    // repeated shots do not make the rifle creep backwards.
    for (int i = 0; i < 40; ++i) {
        world.stepFrames(1);
    }
    EXPECT_NEAR(rifle.transform().localPosition().z, rest.z, 1e-4f);
}

TEST_F(GunShop, TurnSpinsTheDisplayOnceRound) {
    engine::GameObject& display = object("UpgradePage/Display/GunParent");
    press("UpgradePage/MenuSet/TurnBtn");
    // Ten steps of 0.02 s stop at 0.2 s, part-way round. A dot product under 0.9 means more than
    // about 26 degrees from the front. Without this check, a display that never turned would pass
    // the final one.
    for (int i = 0; i < 10; ++i) {
        world.step(0.02f);
    }
    const engine::Vec3 forward(0.0f, 0.0f, 1.0f);
    EXPECT_LT(engine::math::dot(display.transform().forward(), forward), 0.9f) << "turned well away midway";
    for (int i = 0; i < 80; ++i) {
        world.step(0.02f);
    }
    EXPECT_GT(engine::math::dot(display.transform().forward(), forward), 0.9999f) << "and back round to the front";
}

TEST_F(GunShop, TheDisplayRevealsItsGunAndAssemblesThePartsOneAfterAnother) {
    engine::GameObject& display = world.createObject("Assembly");
    // The display stays inactive until its gun and parts are assigned, so that activation starts
    // with complete lists.
    display.setActive(false);
    auto* assembly = display.addComponent<UpgradeGunAnimation>();
    engine::GameObject& gun = world.createObject("Gun", &display);
    gun.setActive(false);
    assembly->Gun = &gun;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& part = world.createObject("Part" + std::to_string(i), &display);
        engine::GameObject& place = world.createObject("Place" + std::to_string(i), &display);
        // The places stand at x 1 and x 2. Parts and places are matched by position in their two
        // lists, so they must be added in the same order.
        place.transform().setPosition({1.0f + static_cast<float>(i), 2.0f, 3.0f});
        assembly->Gunparts.emplace_back(&part);
        assembly->GunPartPosi.emplace_back(&place);
    }
    display.setActive(true);
    world.step(0.02f);  // the first frame
    // The wait is counted from the first frame: 0.08 s is still short of 0.1 s, and the next 0.03
    // s brings it to 0.11 s.
    world.step(0.08f);
    EXPECT_FALSE(gun.activeSelf());
    world.step(0.03f);
    EXPECT_TRUE(gun.activeSelf()) << "shown 0.1 s after the first frame";

    assembly->AssembleGunParts();
    // After 1.0 s the first part has arrived, but the second, which set off 0.2 s later, must
    // still be more than 0.05 away from its place.
    for (int i = 0; i < 50; ++i) {
        world.step(0.02f);  // 1.0 s
    }
    EXPECT_NEAR(assembly->Gunparts[0]->transform().position().x, 1.0f, 1e-3f);
    EXPECT_GT(engine::math::distance(assembly->Gunparts[1]->transform().position(), engine::Vec3(2.0f, 2.0f, 3.0f)), 0.05f)
        << "the second part starts 0.2 s later";
    // Eleven more steps add 0.22 s, making 1.22 s in all, just past the 1.2 s at which the second
    // part arrives.
    for (int i = 0; i < 11; ++i) {
        world.step(0.02f);
    }
    EXPECT_NEAR(assembly->Gunparts[1]->transform().position().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace game
