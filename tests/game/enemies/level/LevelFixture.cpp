/*
 * Sets the mode flags and the level number before loading the scene they steer, then advances it
 * in whole frames so that tests can read the groups it woke.
 */
#include "tests/game/enemies/level/LevelFixture.h"

#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"

namespace game::testing {

void LevelFixture::loadGroups(Mode mode, int level) {
    // TeamBattle matches none of the three comparisons, so it is expressed by all flags being
    // false.
    UIcontrol::isCareerMode = mode == Mode::Career;
    UIcontrol::isChallengeMode = mode == Mode::Challenge;
    UIcontrol::isFreeWorldMode = mode == Mode::FreeWorld;
    LevelselectionPage::CurrentLevel = level;
    loadScene(RIDGESHOT_FIXTURES_DIR "/game/scenes/CareerGroups.json");
    world.stepFrames(1);
    if (UIcontrol* h = UIcontrol::Obj.get()) {
        h->cancelInvoke("ShowTargetPage");
    }
}

void LevelFixture::play(float seconds) {
    // Adding a half rounds to the nearest frame; plain truncation could lose one when the division
    // lands just under a whole number.
    const int frames = static_cast<int>(seconds / world.frameTime() + 0.5f);
    world.stepFrames(frames);
}

std::string LevelFixture::activeCareerGroups() {
    std::string names;
    for (const auto& group : object("Career").children()) {
        if (group->activeSelf()) {
            // Names are separated by single spaces, and no active group gives an empty string.
            names += (names.empty() ? "" : " ") + group->name();
        }
    }
    return names;
}

}  // namespace game::testing
