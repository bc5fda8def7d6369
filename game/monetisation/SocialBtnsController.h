#pragma once
// The follow panel: one follow button at a time, for the next service (Facebook, YouTube, Twitter, Instagram, in
// turn from the saved "ScocialBtnType") not used yet, each paying its coins through the advert manager's follow
// operation. On a fresh install no service is used. With every service used, no button shows. Like the other
// pop-ups it starts hidden.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SocialBtnsController : public engine::Component {
public:
    static constexpr const char* kTurnKey = "ScocialBtnType";
    static constexpr std::array<const char*, 4> kUsedKeys{"FacebookUsed", "YoutubeUsed", "TwitterUsed",
                                                          "InstagramUsed"};
    static engine::Ref<SocialBtnsController> instance;

    engine::Ref<engine::GameObject> FacebookBtn;
    engine::Ref<engine::GameObject> YoutubeBtn;
    engine::Ref<engine::GameObject> TwitterBtn;
    engine::Ref<engine::GameObject> InstagramBtn;
    engine::Ref<engine::Text> FBCoinsTxt;
    engine::Ref<engine::Text> YoutubeCoinsTxt;
    engine::Ref<engine::Text> TwitterCoinsTxt;
    engine::Ref<engine::Text> InstagramCoinsTxt;
    int32_t FBRewardCoins = 500;
    int32_t YoutubeRewardCoins = 500;
    int32_t TwitterRewardCoins = 500;
    int32_t InstagramRewardCoins = 500;

    void awake() override;
    void onDestroy() override;

    void Open();
    void Close();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

    static void registerType();

private:
    void chooseButton();
    std::array<engine::Ref<engine::GameObject>, 4> buttons() const;
};

}  // namespace game
