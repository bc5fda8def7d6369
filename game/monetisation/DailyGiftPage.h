#pragma once
// The daily gift: 1000 coins at most once a day, 2000 with a rewarded video watched to its end. Opening the
// page restarts the 24 hours (a gift closed unclaimed is lost). One payment per opening: after a claim both
// claim buttons stop answering until the page closes, 1.5 s later, in unscaled time.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class DailyGiftPage : public engine::Component {
public:
    static constexpr int32_t kGift = 1000;
    static engine::Ref<DailyGiftPage> Instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> Claim;
    engine::Ref<engine::GameObject> ClaimDouble;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::GameObject> CoinEffect;

    void awake() override;
    void onDestroy() override;

    void Open();
    void ClaimBtnClick();
    void ClaimVideoBtnClick();
    void Close();

    int32_t coinsCount() const { return CoinsCount; }
    bool claimed() const { return claimed_; }

    static void registerType();

private:
    engine::Coroutine closeAfterClaim();
    void lockClaims();
    int32_t CoinsCount = kGift;
    bool claimed_ = false;
};

}  // namespace game
