#pragma once
// The career-groups fixture scene (tests/fixtures/game/scenes/CareerGroups.json): the player, the HUD, the level
// manager with its fly-over camera and flash, the level set-up with career groups 1, 2 (a bomb with a three-point
// fly-over), 3 (a hostage with a one-point path), 7, 100 (with a finish volume), 200 and two unnumbered groups,
// two challenge groups and a free-world group with two start points.

#include <string>

#include "tests/game/player/PlayerFixture.h"

namespace game::testing {

enum class Mode { Career, Challenge, FreeWorld, TeamBattle };

class LevelFixture : public PlayerFixture {
protected:

    /// The scene loaded in `mode` at `level` and its first frame run, with the briefing (which would stop the
    /// clock half a second in) kept shut.
    void loadGroups(Mode mode, int level);
    /// Steps `seconds` of game time in frames.
    void play(float seconds);
    /// Names of the career groups that are active.
    std::string activeCareerGroups();
};

}  // namespace game::testing
