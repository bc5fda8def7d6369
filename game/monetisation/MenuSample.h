#pragma once
// The advert test page of the sample scenes ("AdsCheckPage", "LevelSelectionSample"): a button for each
// advert and reward the engagement layer offers, so that a tester can try them outside the game's own pages.
// Its coins are a balance of its own ("MyCoins"), apart from the game's.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class MenuSample : public engine::Component {
public:
    static constexpr const char* kCoinsKey = "MyCoins";
    static constexpr int32_t kVideoCoins = 1000;

    engine::Ref<engine::Text> CoinsTxt;

    void start() override;

    void PlayClick();
    void WatchVideo();
    void LBClick();
    void ACHClick();
    void MoreGamesClick();
    void FBShareClick();
    void SubmitScore();
    void ShowAd();
    void AdsCheckButtonClick();
    void CallRunActions();

    static void registerType();

private:
    engine::Coroutine runActionsLater();
    void showCoins();
    void openScene(const char* name);
};

}  // namespace game
