#pragma once
// A rate button (the menu's, the HUD's): opens the rate prompt, and greys itself out once the player has rated,
// told so by the prompt while it is enabled, or by "IsRated" on its first frame.

#include "engine/core/Component.h"

namespace game {

class RateBtnHandler : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void RateClicked();
    void SuccessCallBack();
    void FailCallBack();

    static void registerType();

private:
    void setClickable(bool clickable);
    int subscription_ = 0;
    int clickListener_ = 0;
};

}  // namespace game
