/*
 * Plays one level from the menu choices to the closing line of text. run() writes the choices into
 * the game's static and saved settings, loads the scene, then steps the world one frame at a time.
 * Before each step it asks whether the level has ended, and if not, either an open page is
 * answered or the Pilot works the controls. The choices go in before the load, so whatever wakes
 * with the scene already finds them.
 */
#include "game/bot/BotRun.h"

#include <cstdio>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/BotPages.h"
#include "game/bot/BotPilot.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "game/menu/Upgradepage.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game::bot {

namespace {

constexpr int kLastNightLevel = 19;  // odd levels up to here play at night
constexpr double kIdleSeconds = 30.0;  // with nothing to do the level cannot end by itself
constexpr float kStarsSettle = 1.5f;  // the complete page shows its stars one after another
constexpr float kFrozenFramesPerSecond = 240.0f;  // a run with time standing still gives up after this many frames

// The menus' choices, made as a returning player makes them: the mode, the level and the first sniper rifle.
void choose(const Settings& settings, const std::string& scene) {
    UIcontrol::isCareerMode = settings.mode == Mode::Career;
    UIcontrol::isChallengeMode = settings.mode == Mode::Challenge;
    UIcontrol::isFreeWorldMode = settings.mode == Mode::FreeWorld;
    Menupage::IsSolomode = settings.mode != Mode::Team;
    const bool night = scene == "NIGHT_SCENE1";
    // Every scene but the night one takes the snow key, the free-world and team scene included.
    StoreManager::LEVELS_UNLOCK = night ? "LEVELSUNLOCK_Forest" : "LEVELSUNLOCK_Snow";
    LevelselectionPage::CurrentLevel = settings.level;
    if (settings.mode == Mode::Team) {
        saved::setInt(Teammodehandler::Storeteammodelevel, settings.level);  // the team level to play
    }
    playercontroller::SelectedGunType = playercontroller::kSniper;
    playercontroller::Gunindexvalue = 0;
    Upgradepage::Gunindexvalue = 0;
    Loadinganim::Levelname = scene;
    // The first level's tutorials have been seen: the bot plays the level itself.
    saved::setIntIfMissing("Help", 1);
}

}  // namespace

bool parseMode(const std::string& text, Mode& mode) {
    for (Mode m : {Mode::Career, Mode::Challenge, Mode::FreeWorld, Mode::Team}) {
        // Matching against modeName() keeps the two directions in step, but a new mode must be
        // added both to this list and to the switch there. `mode` is left untouched when no name
        // fits.
        if (text == modeName(m)) {
            mode = m;
            return true;
        }
    }
    return false;
}

const char* modeName(Mode mode) {
    switch (mode) {
        case Mode::Career: return "career";
        case Mode::Challenge: return "challenge";
        case Mode::FreeWorld: return "freeworld";
        case Mode::Team: return "team";
    }
    return "career";
}

std::string sceneFor(const Settings& settings) {
    if (settings.mode == Mode::FreeWorld || settings.mode == Mode::Team) {
        return "Theme_1";
    }
    // Level 19 is odd and within the limit, so it plays at night; level 20 is even and level 21 is
    // past the limit, so both play in the snow.
    return settings.level % 2 == 1 && settings.level <= kLastNightLevel ? "NIGHT_SCENE1" : "SnowScene_Final";
}

Result run(engine::World& world, const Settings& settings, std::ostream& out) {
    Result result;
    const std::string scene = sceneFor(settings);
    choose(settings, scene);
    out << "bot: " << modeName(settings.mode) << " level " << settings.level << " in " << scene << "\n";
    engine::SceneManager* scenes = world.system<engine::SceneManager>();
    engine::ContentError error;
    // The null test comes first, so a world without a scene manager never reaches loadScene(), and
    // the reason below is then a fixed text instead of an empty error.
    if (scenes == nullptr || !scenes->loadScene(scene, &error)) {
        result.result = "failed";
        result.loaded = false;
        result.reason = scenes == nullptr ? "this world has no scenes" : error.message();
        return result;
    }
    world.stepFrames(1);
    Pilot pilot(world, out);
    // The clock starts after one frame has been stepped, so that frame is not part of the reported
    // time.
    const double start = world.time().time;
    // Game time alone can't end the loop if it stands still, hence a second limit in frames: the
    // default 600 seconds allow 600 * 240 = 144000. Steps shorter than 1/240 s would also meet
    // this limit before the time ran out.
    const auto frameLimit = static_cast<int64_t>(settings.seconds * kFrozenFramesPerSecond);
    for (int64_t frame = 0; frame < frameLimit && world.time().time - start < settings.seconds; ++frame) {
        // Read anew each frame, because the scene may have no HUD object yet or no longer; without
        // one, neither the end nor the pages can be checked and the pilot simply plays on.
        const UIcontrol* hud = UIcontrol::Obj.get();
        if (hud != nullptr && ended(*hud, result)) {
            break;
        }
        if (pilot.idleSeconds() > kIdleSeconds) {
            result.result = "timeout";
            result.reason = "nothing left to do in the level";
            break;
        }
        if (hud != nullptr && answerPages(world, *hud, settings)) {
            // The controls are let go while a page is up, so a trigger or a step held from the
            // last frame doesn't carry on behind it.
            pilot.release();
        } else {
            pilot.tick();
        }
        world.stepFrames(1);
    }
    pilot.release();
    // Taken before the stars are given time to appear, so that wait doesn't lengthen the reported
    // time.
    result.time = static_cast<float>(world.time().time - start);
    // Still empty means that the loop ran into its time or frame limit; the idle exit has already
    // set its own result and reason.
    if (result.result.empty()) {
        result.result = "timeout";
    } else if (result.won()) {
        world.stepSeconds(kStarsSettle);
    }
    result.kills = pilot.kills();
    result.target = pilot.target();
    result.shots = pilot.shots();
    if (const UIcontrol* hud = UIcontrol::Obj.get(); hud != nullptr && result.won()) {
        result.stars = starsOf(*hud);
    }
    out << resultLine(settings, result) << "\n" << std::flush;
    return result;
}

std::string resultLine(const Settings& settings, const Result& result) {
    char line[256];
    std::snprintf(line, sizeof line, "bot result: mode=%s level=%d result=%s time=%.1f kills=%d/%d shots=%d stars=%d",
                  modeName(settings.mode), settings.level, result.result.c_str(), result.time, result.kills,
                  result.target, result.shots, result.stars);
    // The reason is joined on as a string, outside the fixed buffer, so a long message can't be
    // cut off by the 256 characters.
    std::string text = line;
    if (!result.reason.empty()) {
        text += " reason=\"" + result.reason + "\"";
    }
    return text;
}

}  // namespace game::bot
