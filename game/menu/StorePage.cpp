/*
 * Grants coins, a medical kit or a rifle in return for rewarded videos. Each button hands
 * showRewardVideo a callback, and the grant happens only when that callback receives true; a
 * congratulations panel then shows the matching variant. The rifle path also keeps a saved count
 * of videos, and once the count reaches the threshold it unlocks the first locked rifle of a
 * randomly drawn type, falling back to the other type. The page shares the weapon display with
 * UpgradePage: Open hides it, and Close restores it only over an active shop.
 */
#include "game/menu/StorePage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/menu/MenuRequests.h"
#include "game/menu/UpgradePage.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/ToastHandler.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "game/state/UpdateMyCoins.h"

namespace game {

namespace {

// An unset reference is skipped, so a scene may leave out any of these objects.
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(shown);
    }
}

// The first index of `keys` whose lock is not "Unlock"; -1 when every one is.
int32_t firstLocked(const StoreManager::GunKeys& keys, const char* type) {
    engine::Log::info("{}guns length={}", type, keys.size());
    for (int32_t i = 0; i < StoreManager::kGunsPerType; ++i) {
        const std::string lock = saved::getString(keys[static_cast<size_t>(i)]);
        engine::Log::info("i={}::ISLocked={}", i, lock);
        // The comparison is exact: any other text, whatever it says, counts as locked.
        if (lock != "Unlock") {
            engine::Log::info("LastLockedGunIndex={}", i);
            return i;
        }
    }
    return -1;
}

// The free rifle's key gets "Unlock" (not its "_Original" copy, which only purchases write).
bool unlockFirstLocked(const StoreManager::GunKeys& keys, const char* type) {
    const int32_t index = firstLocked(keys, type);
    if (index <= 0) {
        return false;  // rifle 1 is never locked, so nothing is left to give
    }
    engine::Log::info("-- unloking gun index={}", index);
    saved::setString(keys[static_cast<size_t>(index)], "Unlock");
    // The shop may be showing the rifle just unlocked, so its price and buttons are redrawn from
    // the new key.
    if (UpgradePage* shop = UpgradePage::instace.get()) {
        shop->AssignLocks();
    }
    return true;
}

}  // namespace

void StorePage::Open() {
    if (!WeaponRoot && UpgradePage::instace) {
        WeaponRoot = UpgradePage::instace->GunParent;  // the shop's display, when the scene did not name it
    }
    setShown(WeaponRoot, false);
    gameObject().setActive(true);
    setShown(CongratulationsPage, false);
    showCountdown(StoreManager::WatchedVideosCount());
}

void StorePage::Close() {
    if (!gameObject().activeSelf()) {
        return;  // the page manager closes every page on each change; a store that was not open stays quiet
    }
    menu::playButtonSound();
    gameObject().setActive(false);
    // The display comes back only when the shop is active under the store. UIManager::HideAll
    // closes the shop before the store, so on a page change this test fails and no rifle appears
    // over the next page.
    const UpgradePage* shop = UpgradePage::instace.get();
    if (shop != nullptr && shop->isActiveAndEnabled()) {
        setShown(WeaponRoot, true);
    }
}

void StorePage::GetFreeCoinsClick() {
    // The lambda uses a bare this and runs only when the video reports back, so it is wrapped in
    // callbackWhileAlive to tie it to this page.
    showRewardVideo(callbackWhileAlive(*this, [this](bool isRewarded) {
        if (!isRewarded) {
            return;
        }
        StoreManager::ADDCOINS(kFreeCoins);
        // Runs after the coins are added, so the refreshed displays read the new total.
        UpdateMyCoins::UpdateAllCoins();
        ShowCongratulations(1);
    }));
}

void StorePage::GetFreeMedicalKitClick() {
    showRewardVideo(callbackWhileAlive(*this, [this](bool isRewarded) {
        if (!isRewarded) {
            return;
        }
        // The overload without an argument reads the saved count and the one with an argument
        // writes it, so this line adds one kit.
        StoreManager::MedicalKits(StoreManager::MedicalKits() + 1);
        ShowCongratulations(2);
    }));
}

void StorePage::GetFreeGunClick() {
    showRewardVideo(callbackWhileAlive(*this, [this](bool isRewarded) {
        if (isRewarded) {
            freeGunRewarded();
        }
    }));
}

void StorePage::freeGunRewarded() {
    // The default locks are written before any key is read, so the search below works on
    // initialised keys.
    StoreManager::SetDefaultLocks();
    // Both -1 (every rifle open) and 0 (the first rifle) mean there is nothing to give, the same
    // test unlockFirstLocked makes. Both types must be exhausted before the video is turned down.
    if (firstLocked(StoreManager::AssaultGunUnlock, "assault") <= 0 &&
        firstLocked(StoreManager::SniperGunUnlock, "sniper") <= 0) {
        ToastHandler::Show(kAllGunsUnlocked);  // a video that can give nothing is not counted
        return;
    }
    const int32_t watched = StoreManager::WatchedVideosCount() + 1;
    StoreManager::WatchedVideosCount(watched);
    // With 2 videos saved, this one makes 3: the text asks for 2 more and the method stops. With 4
    // saved, it makes 5 and goes on to unlock a rifle.
    if (watched < kVideosForAGun) {
        showCountdown(watched);
        return;
    }
    showCountdown(watched);
    UnlockAnyGun();
    ShowCongratulations(3);
}

// Before the fifth video the text counts down; from then on every video gives a rifle and the count is gone.
void StorePage::showCountdown(int32_t watched) {
    engine::Text* text = FreeGunWatchCountTxt.get();
    if (watched >= kVideosForAGun) {
        if (text != nullptr) {
            // At the threshold the whole text object is hidden, so the subtraction below only ever
            // runs with a positive result.
            text->gameObject().setActive(false);
        }
        if (engine::Button* button = WatchToUnlockGunBtn.get()) {
            button->setInteractable(false);
        }
        return;
    }
    if (text != nullptr) {
        // After 2 videos this reads "WATCH 3 MORE VIDEOS", since 5 - 2 = 3.
        text->text = "WATCH " + std::to_string(kVideosForAGun - watched) + " MORE VIDEOS\nTO GET A FREE GUN";
    }
}

void StorePage::ContinueBtnClick() { setShown(CongratulationsPage, false); }

// Variant 1 is coins, 2 the medical kit and 3 the rifle. All three panels are set on each call, so
// the one from an earlier reward cannot stay visible beside the new one.
void StorePage::ShowCongratulations(int32_t variant) {
    setShown(CongratulationsPage, true);
    setShown(CongratulationsType1, variant == 1);
    setShown(CongratulationsType2, variant == 2);
    setShown(CongratulationsType3, variant == 3);
}

bool StorePage::UnlockAnyGun() {
    StoreManager::SetDefaultLocks();
    // A draw of 1 tries the sniper rifles first, and any other result tries the assault rifles
    // first.
    return engine::Random::range(0, 2) == 1 ? UnlockSniperGun() : UnlockAssaultGun();
}

bool StorePage::UnlockAssaultGun() {
    // The second call runs only when the first returned false, so one call unlocks one rifle at
    // most.
    return unlockFirstLocked(StoreManager::AssaultGunUnlock, "assault") ||
           unlockFirstLocked(StoreManager::SniperGunUnlock, "sniper");
}

bool StorePage::UnlockSniperGun() {
    return unlockFirstLocked(StoreManager::SniperGunUnlock, "sniper") ||
           unlockFirstLocked(StoreManager::AssaultGunUnlock, "assault");
}

void StorePage::registerType() {
    engine::Registry::instance()
        .define<StorePage>("StorePage")
        .field("WeaponRoot", &StorePage::WeaponRoot)
        .field("FreeGunWatchCountTxt", &StorePage::FreeGunWatchCountTxt)
        .field("WatchToUnlockGunBtn", &StorePage::WatchToUnlockGunBtn)
        .field("CongratulationsPage", &StorePage::CongratulationsPage)
        .field("CongratulationsType1", &StorePage::CongratulationsType1)
        .field("CongratulationsType2", &StorePage::CongratulationsType2)
        .field("CongratulationsType3", &StorePage::CongratulationsType3)
        .op("Open", &StorePage::Open)
        .op("Close", &StorePage::Close)
        .op("GetFreeCoinsClick", &StorePage::GetFreeCoinsClick)
        .op("GetFreeMedicalKitClick", &StorePage::GetFreeMedicalKitClick)
        .op("GetFreeGunClick", &StorePage::GetFreeGunClick)
        .op("ContinueBtnClick", &StorePage::ContinueBtnClick);
}

}  // namespace game
