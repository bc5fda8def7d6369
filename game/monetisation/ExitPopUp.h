#pragma once
// The exit pop-up: the back key (Escape) opens it, in every scene, and the back key again closes it. Where a
// page's own BACK or CLOSE button takes the key, that button goes back instead. It shows
// the exit advert (another of the maker's games) when that picture has arrived, else a plain "quit?" view. YES
// quits the game, NO stays.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class ExitPopUp : public engine::Component {
public:
    static engine::Ref<ExitPopUp> instance;

    engine::Ref<engine::GameObject> PopUp_WithAd;
    engine::Ref<engine::GameObject> PopUp_NoAd;
    engine::Ref<engine::Image> ExitAdImg;

    void awake() override;
    void onDestroy() override;
    void update() override;

    void YesClick();
    void NoClick();
    void ExitAdClick();
    void SetExitAdTexture();

    bool isOpen() const { return isNativeExtiOpened; }

    static void registerType();

private:
    void hideViews();
    bool isNativeExtiOpened = false;
};

}  // namespace game
