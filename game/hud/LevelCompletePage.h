#pragma once
// The second page set's level-complete page: opening it unlocks the next career level.

#include "game/hud/InGamePage.h"

namespace game {

class LevelCompletePage : public InGamePage {
public:
    void Open() override;

    static void registerType();
};

}  // namespace game
