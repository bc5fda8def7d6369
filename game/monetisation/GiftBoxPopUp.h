#pragma once
// The gift box after a level: a rewarded video watched to its end gives one of the configured gift amounts
// (AdManager.GiftBoxCoinsList, drawn uniformly), confirmed and offered again doubled on the coins-added pop-up.
// With no amounts configured it pays nothing and says so in the log.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class GiftBoxPopUp : public engine::Component {
public:
    static engine::Ref<GiftBoxPopUp> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> ContinueBtn;  // watch the video
    engine::Ref<engine::GameObject> NoThanksBtn;

    void awake() override;
    void onDestroy() override;

    void Open();
    void ContinueBtnClick();
    void NoThanksBtnClick();
    void Close();

    static void registerType();

private:
    void giftWatched();
};

}  // namespace game
