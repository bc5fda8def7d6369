/*
 * Offers one locked item at a time and unlocks it when a rewarded video reports success. Open
 * chooses between two views by IsShowUnlockedPop: the offer, for which it searches a locked
 * position, or the congratulations for the position already selected. The video's callback saves
 * the unlock, raises that flag and calls Open again, so both views share one path.
 * SelectedUpgradeIndex is a position in UnlockUpgradeIndexs and AllUpgrades, not an item number,
 * so the two lists must keep the same order.
 */
#include "game/monetisation/WatchToUnlockPopUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/menu/UpgradePage.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

engine::Ref<WatchToUnlockPopUp> WatchToUnlockPopUp::instance;

std::string WatchToUnlockPopUp::itemKey(int32_t item) { return kItemKeyPrefix + std::to_string(item); }

// Reads the item's own key, not the shop's lock key; a key never saved counts as locked.
bool WatchToUnlockPopUp::isUnlocked(int32_t item) { return saved::getInt(itemKey(item), 0) != 0; }

// Turns an item number into a key list and an index from 0. With ten guns per type, item 10 is
// assault index 9 and item 13 is sniper index 13 - 10 - 1 = 2. Other numbers change nothing and
// are logged.
bool WatchToUnlockPopUp::unlockRifle(int32_t item) {
    const StoreManager::GunKeys* keys = nullptr;
    int32_t index = 0;
    if (item >= 1 && item <= StoreManager::kGunsPerType) {
        keys = &StoreManager::AssaultGunUnlock;
        index = item - 1;
    } else if (item > StoreManager::kGunsPerType && item <= 2 * StoreManager::kGunsPerType) {
        keys = &StoreManager::SniperGunUnlock;
        index = item - StoreManager::kGunsPerType - 1;
    } else {
        LogSystem::LogWarning("watch to unlock: item " + std::to_string(item) + " is no rifle of the gun shop");
        return false;
    }
    // As the store's free rifle: the lock key only, not its "_Original" copy, which purchases write.
    saved::setString((*keys)[static_cast<size_t>(index)], "Unlock");
    // The shop page may not exist at this moment; if it does, its locks are refreshed so that the
    // new rifle shows as open.
    if (UpgradePage* shop = UpgradePage::instace.get()) {
        shop->AssignLocks();
    }
    return true;
}

void WatchToUnlockPopUp::awake() {
    instance = this;
    IsShowUnlockedPop = false;
    gameObject().setActive(false);
}

// A later pop-up may have become the instance already; then it is kept.
void WatchToUnlockPopUp::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool WatchToUnlockPopUp::IsAllUpgradesUnLocked() const {
    // True for an empty list as well, which makes Open return without showing an offer.
    return std::all_of(UnlockUpgradeIndexs.begin(), UnlockUpgradeIndexs.end(), isUnlocked);
}

// Searches from the saved position, wrapping at the end, and saves each step past an unlocked
// item. With 13 unlocked and 0 saved, it saves 1 and returns 1, the position of item 15. A locked
// item is returned without moving on, so the same offer comes back until it is unlocked.
int32_t WatchToUnlockPopUp::GetLockedUpgradeIndex() {
    const auto count = static_cast<int32_t>(UnlockUpgradeIndexs.size());
    int32_t i = saved::getInt(kCurrentIndexKey, 0);
    // Covers a saved position left over from a longer list; an empty list gives 0 too.
    if (i < 0 || i >= count) {
        i = 0;
    }
    // Each position once at most: a list with nothing locked (which callers rule out) ends where it began.
    for (int32_t step = 0; step < count; ++step) {
        if (!isUnlocked(UnlockUpgradeIndexs[static_cast<size_t>(i)])) {
            return i;
        }
        i = i + 1 >= count ? 0 : i + 1;
        saved::setInt(kCurrentIndexKey, i);
    }
    return i;
}

void WatchToUnlockPopUp::Open() {
    // The flag is tested as well because the video may have unlocked the last item: the list is
    // then complete, yet the success view still has to open.
    if (IsAllUpgradesUnLocked() && !IsShowUnlockedPop) {
        return;
    }
    gameObject().setActive(true);
    // Ends a label fade still waiting from an earlier opening, such as the offer that the success
    // view now replaces.
    stopAllCoroutines();
    popupmotion::setActive(WatchTounlockPop, false);
    popupmotion::setActive(CongratulationsPop, false);
    // The three setActive steps clear what the last opening left visible, so just one view and one
    // picture show.
    for (const auto& picture : AllUpgrades) {
        popupmotion::setActive(picture, false);
    }
    if (IsShowUnlockedPop) {
        LogSystem::LogError("-- watch to unlock success selectedgun=" + std::to_string(SelectedUpgradeIndex));
        saved::setInt(kWatchedKey, 1);
        popupmotion::setActive(CongratulationsPop, true);
        // The selection is not searched anew here, so the picture is that of the item just won.
        ShowUpgrade();
    } else {
        popupmotion::setActive(WatchTounlockPop, true);
        // Must come before ShowUpgrade, which takes the picture from this position.
        SelectedUpgradeIndex = GetLockedUpgradeIndex();
        ShowUpgrade();
        popupmotion::popIn(NoThanksBtn, 0.5f);
    }
    popupmotion::slideIn(PopUp, engine::Vec2(0.0f, 1000.0f));
    if (engine::GameObject* label = noThanksLabel()) {
        if (auto* graphic = label->getComponent<engine::Text>()) {
            // Set back to transparent on each opening, since an earlier fade may have left the
            // label visible.
            graphic->color.a = 0.0f;
        }
    }
    startCoroutine(fadeInLater());
}

// Null when the button is missing or has no child, and both callers then skip the label.
engine::GameObject* WatchToUnlockPopUp::noThanksLabel() const {
    if (!NoThanksBtn || NoThanksBtn->transform().childCount() == 0) {
        return nullptr;
    }
    return &NoThanksBtn->transform().child(0)->gameObject();
}

// Two seconds of waiting and two of fading: the label is fully visible about four seconds after
// opening. Both parts run on unscaled time, so a frozen game clock does not hold them up.
engine::Coroutine WatchToUnlockPopUp::fadeInLater() {
    co_await engine::WaitForSecondsRealtime{2.0f};
    FadeIn();
}

void WatchToUnlockPopUp::FadeIn() {
    engine::GameObject* label = noThanksLabel();
    engine::Tweens* tweens = engine::Tweens::current();
    if (label == nullptr || tweens == nullptr) {
        return;
    }
    tweens->fadeTo(*label, 1.0f, engine::TweenParams().withTime(2.0f).withEase("linear").unscaled());
}

void WatchToUnlockPopUp::ShowUpgrade() {
    LogSystem::LogError("--- SelectedGunIndex=" + std::to_string(SelectedUpgradeIndex));
    // The picture list is filled separately from the item list and may be shorter; the view then
    // opens without a picture.
    if (SelectedUpgradeIndex < 0 || static_cast<size_t>(SelectedUpgradeIndex) >= AllUpgrades.size()) {
        LogSystem::LogWarning("watch to unlock: no picture for position " + std::to_string(SelectedUpgradeIndex));
        return;
    }
    popupmotion::setActive(AllUpgrades[static_cast<size_t>(SelectedUpgradeIndex)], true);
}

void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
    LogSystem::LogError("---- MenuWatchVideo Click");
    // This is also a registered operation and can be called while the pop-up is hidden or already
    // showing success; neither case starts a video.
    if (IsShowUnlockedPop || !gameObject().activeInHierarchy()) {
        return;
    }
    showRewardVideo(callbackWhileAlive(*this, [this](bool rewarded) {
        // Tested again when the result arrives, because the state may have changed since the
        // click. The bound here is the item list, while ShowUpgrade checks the picture list.
        if (!rewarded || IsShowUnlockedPop || SelectedUpgradeIndex < 0 ||
            static_cast<size_t>(SelectedUpgradeIndex) >= UnlockUpgradeIndexs.size()) {
            return;
        }
        const int32_t item = UnlockUpgradeIndexs[static_cast<size_t>(SelectedUpgradeIndex)];
        saved::setInt(itemKey(item), 1);
        unlockRifle(item);
        // Has to be set before Open, which would otherwise search for the next locked item and
        // offer it instead of the congratulations.
        IsShowUnlockedPop = true;
        Open();
    }));
}

void WatchToUnlockPopUp::ContinueBtnClick() { Close(); }

// Leaves IsShowUnlockedPop and the selection as they are; awake is what clears the flag.
void WatchToUnlockPopUp::Close() {
    stopAllCoroutines();
    gameObject().setActive(false);
}

void WatchToUnlockPopUp::registerType() {
    engine::Registry::instance()
        .define<WatchToUnlockPopUp>("WatchToUnlockPopUp")
        .field("PopUp", &WatchToUnlockPopUp::PopUp)
        .field("NoThanksBtn", &WatchToUnlockPopUp::NoThanksBtn)
        .field("WatchTounlockPop", &WatchToUnlockPopUp::WatchTounlockPop)
        .field("CongratulationsPop", &WatchToUnlockPopUp::CongratulationsPop)
        .field("AllUpgrades", &WatchToUnlockPopUp::AllUpgrades)
        .field("UnlockUpgradeIndexs", &WatchToUnlockPopUp::UnlockUpgradeIndexs)
        .field("SelectedUpgradeIndex", &WatchToUnlockPopUp::SelectedUpgradeIndex)
        .field("IsShowUnlockedPop", &WatchToUnlockPopUp::IsShowUnlockedPop)
        .op("Open", &WatchToUnlockPopUp::Open)
        .op("WatchToUnlockBtnClick", &WatchToUnlockPopUp::WatchToUnlockBtnClick)
        .op("ContinueBtnClick", &WatchToUnlockPopUp::ContinueBtnClick)
        .op("Close", &WatchToUnlockPopUp::Close)
        .op("IsAllUpgradesUnLocked", &WatchToUnlockPopUp::IsAllUpgradesUnLocked)
        .op("GetLockedUpgradeIndex", &WatchToUnlockPopUp::GetLockedUpgradeIndex)
        .op("ShowUpgrade", &WatchToUnlockPopUp::ShowUpgrade)
        .op("FadeIn", &WatchToUnlockPopUp::FadeIn)
        .staticField("instance", &instance);
}

}  // namespace game
