#pragma once
// A whole bot run: the level chosen as the menus would choose it (mode, level, rifle), the scene loaded, the pages
// before play answered (briefing, team rules, free-world objective), then the pilot plays frame by frame until the
// level is won or lost, the time runs out or nothing is left to do, and the result is told: won or failed (and
// why), game time, kills, shots, stars.
//
//   bot::Settings settings;  settings.level = 3;
//   const bot::Result result = bot::run(world, settings, std::cout);

#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace game::bot {

enum class Mode { Career, Challenge, FreeWorld, Team };

struct Settings {
    Mode mode = Mode::Career;
    int level = 1;
    int enemies = 5;  // free world: how many enemies
    int difficulty = 0;  // free world: 0 easy, 1 medium, 2 hard
    float seconds = 600.0f;  // of game time, after which the run gives up
};

struct Result {
    std::string result;  // "complete", "failed" or "timeout"
    std::string reason;  // the fail message, when there is one
    float time = 0.0f;  // game seconds from the first frame of play to the result
    int kills = 0;
    int target = 0;
    int shots = 0;
    int stars = 0;
    bool loaded = true;  // false: the scene did not load (the reason says why)
    bool won() const { return result == "complete"; }
};

/// "career", "challenge", "freeworld", "team"; false for anything else.
bool parseMode(const std::string& text, Mode& mode);
const char* modeName(Mode mode);

/// The scene a mode's level plays in.
std::string sceneFor(const Settings& settings);

/// Plays one level in `world` (which has the engine's services and the game's types) and tells its progress and
/// result on `out`.
Result run(engine::World& world, const Settings& settings, std::ostream& out);

/// The last line of a run: "bot result: mode=career level=3 result=complete time=41.2 kills=4 shots=9 stars=3".
std::string resultLine(const Settings& settings, const Result& result);

}  // namespace game::bot
