#pragma once
// The second page set's pause page: the level stands still while it is open.

#include "game/hud/InGamePage.h"

namespace game {

class PausePage : public InGamePage {
public:
    void Open() override;
    void Close() override;
    void ContinueTheGame();
    /// Gives the level up: the failed page follows.
    void Retry();

    static void registerType();
};

}  // namespace game
