/*
 * Freezes the level through the time scale: 0 on opening, 1 on closing, whatever the scale was
 * before.
 */
#include "game/hud/PausePage.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/hud/InGameUIManager.h"

namespace game {

void PausePage::Open() {
    InGamePage::Open();
    engine::Time::setScale(0.0f);
}

void PausePage::Close() {
    InGamePage::Close();
    engine::Time::setScale(1.0f);
}

void PausePage::ContinueTheGame() { Close(); }

void PausePage::Retry() {
    // Closing first puts the time scale back to 1 before the failed page opens; with no page
    // manager, Retry just closes.
    Close();
    if (InGameUIManager* pages = InGameUIManager::Obj.get()) {
        pages->ShowLevelFailPage();
    }
}

void PausePage::registerType() {
    engine::Registry::instance()
        .define<PausePage>("PausePage")
        .base<InGamePage>()
        .op("ContinueTheGame", &PausePage::ContinueTheGame)
        .op("Retry", &PausePage::Retry);
}

}  // namespace game
