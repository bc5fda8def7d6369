#pragma once
// The title page: the game's name, PLAY (to the mode page), settings, more games, rate and the coins, which pop
// and rise into place each time the page opens.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuPage : public engine::Component {
public:
    engine::Ref<engine::GameObject> Title;
    engine::Ref<engine::GameObject> MoreGamesBtn;
    engine::Ref<engine::GameObject> RateUsBtn;
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::GameObject> SettingsBtn;
    engine::Ref<engine::GameObject> TotalCoinsBtn;

    void start() override;

    void Open();
    void Close();

    static void registerType();

private:
    engine::Vec2 rest_[3]{};  // where MORE GAMES, RATE and PLAY stand once they have risen
    bool restKnown_[3]{};
};

}  // namespace game
