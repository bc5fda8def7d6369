#pragma once
// The full-screen menu advert: another of the maker's games, shown once a launch on the first suitable visit of
// the title page (the advert manager decides), AdManager.menuAdDelay seconds after the page opens. Its close
// button pops in only after 2.5 s; following the advert opens its link (through the safe URL opener) and
// closes it. The daily gift and offline earnings wait until it is dismissed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class MenuAdPage : public engine::Component {
public:
    static engine::Ref<MenuAdPage> instance;

    engine::Ref<engine::Image> MenuAdImg;
    engine::Ref<engine::GameObject> CloseBtn;

    void awake() override;
    void onDestroy() override;

    void Open();
    void showMenuAd();
    void Close();
    void MenuAdClick();
    void SetMenuAdTexture();

    static void registerType();
};

}  // namespace game
