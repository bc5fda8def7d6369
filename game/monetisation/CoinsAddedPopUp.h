#pragma once
// The coins-added pop-up: confirms a coin reward (the gift box's, the sample page's) and offers to double it
// with a rewarded video. The doubling offer pops in first; the plain claim only after about two seconds more.
// One payment per opening: after either claim both buttons stop answering until the pop-up closes.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/monetisation/AdManager.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CoinsAddedPopUp : public engine::Component {
public:
    static engine::Ref<CoinsAddedPopUp> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> ClaimBtn;
    engine::Ref<engine::GameObject> Claim2XBtn;
    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::Text> RewardDesc;

    void awake() override;
    void onDestroy() override;

    void Open(int32_t Coins, AdManager::RewardDescType rewardType);
    void ClaimBtnClick();
    void Claim2XBtnClick();
    void Close();

    int32_t coinsOnOffer() const { return gotCoins; }
    bool claimed() const { return claimed_; }

    /// The thank-you line for a reward kind; null for WelcomeGift, which leaves the label as it was.
    static const char* descriptionFor(AdManager::RewardDescType rewardType);

    static void registerType();

private:
    void pay(int64_t coins);
    void lockClaims();
    engine::Coroutine closeAfter(float seconds);

    int32_t gotCoins = 0;
    bool claimed_ = false;
};

}  // namespace game
