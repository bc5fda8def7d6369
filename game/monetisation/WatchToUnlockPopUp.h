#pragma once
// Watch-to-unlock: after a level, a locked rifle of the gun shop offered for a rewarded video. Item numbers 1-10
// are the assault rifles 1-10, 11-20 the sniper rifles 1-10; a watched video writes the item's own key
// ("Zozizuvoz_N" = 1) and unlocks that rifle in the shop. The offer starts its search for a locked item at the
// saved "CurrentUpgradeIndex" (a saved value outside the list reads as 0) and looks at each item once at most.
// After a watched video the success view shows, and shows again on every later opening in this run.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class WatchToUnlockPopUp : public engine::Component {
public:
    static constexpr const char* kItemKeyPrefix = "Zozizuvoz_";
    static constexpr const char* kCurrentIndexKey = "CurrentUpgradeIndex";
    static constexpr const char* kWatchedKey = "UpgradeSingleItemWatch";

    static engine::Ref<WatchToUnlockPopUp> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> NoThanksBtn;  // its first child holds the label that fades in
    engine::Ref<engine::GameObject> WatchTounlockPop;
    engine::Ref<engine::GameObject> CongratulationsPop;
    std::vector<engine::Ref<engine::GameObject>> AllUpgrades;  // one picture per offered item, by position
    std::vector<int32_t> UnlockUpgradeIndexs{13, 15, 18};
    int32_t SelectedUpgradeIndex = 0;
    bool IsShowUnlockedPop = false;

    void awake() override;
    void onDestroy() override;

    void Open();
    void WatchToUnlockBtnClick();
    void ContinueBtnClick();
    void Close();
    bool IsAllUpgradesUnLocked() const;
    int32_t GetLockedUpgradeIndex();
    void ShowUpgrade();
    void FadeIn();

    static std::string itemKey(int32_t item);
    static bool isUnlocked(int32_t item);
    /// Unlocks the gun-shop rifle an item stands for; false for an item number outside 1-20.
    static bool unlockRifle(int32_t item);

    static void registerType();

private:
    engine::Coroutine fadeInLater();
    engine::GameObject* noThanksLabel() const;
};

}  // namespace game
