#pragma once
// Offline earnings: 200 coins for each whole hour away, at most 1000. Opening the page restarts the count
// (closed unclaimed, the coins are lost). The video button pays the same amount whether or not the video is
// watched to its end; either claim pays once, then the page closes 1.5 s later in unscaled time.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class OfflineEarningsPage : public engine::Component {
public:
    static constexpr int32_t kPerHour = 200;
    static constexpr int32_t kMost = 1000;
    static engine::Ref<OfflineEarningsPage> Instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> Claim;
    engine::Ref<engine::GameObject> ClaimDouble;
    engine::Ref<engine::Text> CoinsTxt;
    engine::Ref<engine::GameObject> CoinsBlastEffect;

    /// min(1000, 200 × whole hours); nothing for a span below an hour, negative or not a number.
    static int32_t earningsFor(double hours);

    void awake() override;
    void onDestroy() override;

    void Open(double Hours);
    void ClaimBtnClick();
    void Claim_DoubleClick();
    void Close();

    int32_t earnings() const { return offlineEarningcount; }

    static void registerType();

private:
    void openFor(float hours) { Open(hours); }
    engine::Coroutine closeAfterClaim();
    int32_t offlineEarningcount = 0;
    bool claimed_ = false;
};

}  // namespace game
