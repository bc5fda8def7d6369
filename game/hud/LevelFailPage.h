#pragma once
// The second page set's level-failed page.

#include "game/hud/InGamePage.h"

namespace game {

class LevelFailPage : public InGamePage {
public:
    static void registerType();
};

}  // namespace game
