#pragma once
// The store: rewarded videos for 500 coins, for a medical kit, and, every video from the fifth on, for a free
// rifle (the lowest locked one of a drawn type). A congratulations panel confirms what was granted; a video that
// grants nothing is not counted and says why.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class StorePage : public engine::Component {
public:
    static constexpr int32_t kFreeCoins = 500;
    static constexpr int32_t kVideosForAGun = 5;
    static constexpr const char* kAllGunsUnlocked = "All guns are already unlocked";

    engine::Ref<engine::GameObject> WeaponRoot;
    engine::Ref<engine::Text> FreeGunWatchCountTxt;
    engine::Ref<engine::Button> WatchToUnlockGunBtn;
    engine::Ref<engine::GameObject> CongratulationsPage;
    engine::Ref<engine::GameObject> CongratulationsType1;  // coins
    engine::Ref<engine::GameObject> CongratulationsType2;  // medical kit
    engine::Ref<engine::GameObject> CongratulationsType3;  // free rifle

    void Open();
    void Close();
    void GetFreeCoinsClick();
    void GetFreeMedicalKitClick();
    void GetFreeGunClick();
    void ContinueBtnClick();

    /// Unlocks the lowest locked rifle of a drawn type, the other type when the drawn one has none left; false
    /// when every rifle is unlocked already.
    static bool UnlockAnyGun();
    static bool UnlockAssaultGun();
    static bool UnlockSniperGun();

    static void registerType();

private:
    void freeGunRewarded();
    void showCountdown(int32_t watched);
    void ShowCongratulations(int32_t variant);
};

}  // namespace game
