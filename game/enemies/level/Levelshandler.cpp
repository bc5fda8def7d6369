/*
 * Turns the chosen mode and level number into active level groups. start tests free world,
 * challenge and career in that order; the last two end in enableGroup, which compares the wanted
 * number with the one GroupNumber reads from each group's name. Free world is left for
 * EnableFreeWorld to switch on. In career and free world AssignGreenAi follows after a delay,
 * drawing from the agents counted in UIcontrol::AiNummberIndex, which awake has set back to zero.
 */
#include "game/enemies/level/Levelshandler.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/map/CheckMapobject.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<Levelshandler> Levelshandler::Obj;

namespace {

constexpr size_t kPrefixLength = 5;  // the group names' prefix ("Level") before the number
// The largest nine-digit number, 999999999, is below the int32_t limit of 2147483647, so parsing
// cannot overflow.
constexpr size_t kLongestNumber = 9;  // digits that always fit a level number

bool isFoggyTheme(const std::string& scene) { return scene == "Theme_2" || scene == "Theme_3"; }

// The secret agent's marker: the agent whose number is `pick` among the level's enemies.
CheckMapobject* markerOfAgent(const UIcontrol& hud, int32_t pick) {
    for (const auto& agent : hud.AllAiplayers) {
        if (!agent) {
            continue;
        }
        const auto* health = agent->getComponentInChildren<AIHealth>(true);
        // The first agent with the number ends the search, even if it has no marker and null is
        // returned.
        if (health != nullptr && health->AiRandomNumber == pick) {
            return agent->getComponentInChildren<CheckMapobject>(true);
        }
    }
    return nullptr;
}

}  // namespace

std::optional<int32_t> Levelshandler::GroupNumber(std::string_view name) {
    // "Level12_Night" gives the stem "Level12" and then 12; without a "_" the whole name is the
    // stem. "Level_3" leaves only "Level" and is refused as too short. The prefix is measured, not
    // compared, so any five characters pass.
    const std::string_view stem = name.substr(0, name.find('_'));
    if (stem.size() <= kPrefixLength || stem.size() - kPrefixLength > kLongestNumber) {
        return std::nullopt;
    }
    const std::string_view digits = stem.substr(kPrefixLength);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so the end is checked to refuse
    // "Level3b". It also accepts a leading minus, which is why "Level-3" needs its own test. The
    // length check above ensures that front() has a character to read.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.front() == '-') {
        return std::nullopt;
    }
    return number;
}

void Levelshandler::awake() {
    Obj = this;
    // The counter is static and outlives the scene; without the reset, numbering would go on from
    // the last level's count.
    UIcontrol::AiNummberIndex = 0;
}

void Levelshandler::start() {
    if (UIcontrol::isFreeWorldMode) {
        return;  // the free-world group waits for its objective page
    }
    if (UIcontrol::isChallengeMode) {
        enableChallengeLevel();
        return;
    }
    if (UIcontrol::isCareerMode) {
        enableCareerLevel();
    }
}

void Levelshandler::enableChallengeLevel() {
    // Unlike the career path, no fog, bonus swap or secret agent follows here.
    if (enableGroup(ChallengeLevels, LevelselectionPage::CurrentLevel, true) == 0) {
        engine::Log::warning("no challenge group for level {}: the level is empty", LevelselectionPage::CurrentLevel);
    }
}

void Levelshandler::enableCareerLevel() {
    const auto* scenes = world().system<engine::SceneManager>();
    if (scenes != nullptr && isFoggyTheme(scenes->activeSceneName())) {
        switchFogOn();
    }
    // A reference, so swapping in a bonus level below changes the player's selection itself, and
    // later readers of CurrentLevel see the bonus number.
    int32_t& level = LevelselectionPage::CurrentLevel;
    engine::Log::info(">>>>> CURRENT LEVEL{}", level);
    engine::Log::info(">>>>> BonusLevel_7  {}", saved::getInt("BonusLevel_7"));
    if (saved::getInt("BonusLevel_3") == 1 && level == 3) {
        level = UIcontrol::kBonusLevelOf3;
    } else if (saved::getInt("BonusLevel_7") == 1 && level == 7) {
        level = UIcontrol::kBonusLevelOf7;
        switchFogOn();
    }
    // The HUD may have set itself up for the level number it was given; a bonus level counts coins, not kills.
    if (UIcontrol* hud = UIcontrol::Obj.get(); hud != nullptr && level >= UIcontrol::kBonusLevelOf3) {
        hud->SetBonusTarget();
    }
    engine::Log::error("enable carrer level current level={}", level);
    if (enableGroup(Alllevels, level, false) == 0) {
        engine::Log::warning("no career group for level {}: the level is empty", level);
    }
    invoke("AssignGreenAi", kGreenAiDelay);
}

int Levelshandler::enableGroup(const std::vector<engine::Ref<engine::GameObject>>& groups, int32_t level,
                               bool logNormal) {
    // All groups go off before any goes on, so a group left active in the scene cannot run beside
    // the chosen one. If no number matches, they all stay off.
    for (const auto& group : groups) {
        if (group) {
            group->setActive(false);
        }
    }
    int enabled = 0;
    for (const auto& group : groups) {
        if (!group) {
            continue;
        }
        const std::string& name = group->name();
        const std::optional<int32_t> number = GroupNumber(name);
        if (!number) {
            engine::Log::warning("level group \"{}\" carries no level number and is never played", name);
            continue;
        }
        const bool suffixed = name.find('_') != std::string::npos;
        if (suffixed) {
            engine::Log::info("Exists...in ______");
        } else if (logNormal) {
            engine::Log::info("Exists...in Normal");
        }
        // Several groups may share a number: for level 4, "Level4" and "Level4_b" both come on and
        // the count is 2.
        if (*number == level) {
            group->setActive(true);
            ++enabled;
        }
    }
    return enabled;
}

void Levelshandler::switchFogOn() const {
    if (auto* settings = engine::RenderSettings::current(world())) {
        settings->fog = true;
    }
}

void Levelshandler::EnableFreeWorld() {
    if (FreeWorld) {
        FreeWorld->setActive(true);
    }
    invoke("AssignGreenAi", kGreenAiDelay);
}

void Levelshandler::AssignGreenAi() {
    if (!UIcontrol::isAiNotToKill) {
        return;
    }
    const UIcontrol* hud = UIcontrol::Obj.get();
    // Below 1 no agent has been numbered, and there would be nothing to draw from.
    if (UIcontrol::AiNummberIndex < 1 || hud == nullptr) {
        engine::Log::warning("no numbered agents to spare in this level");
        return;
    }
    // The upper bound is exclusive, hence the + 1: with 6 agents, range(1, 7) yields 1 to 6,
    // matching numbers that start at 1.
    UIcontrol::AiPlayerNotToKill = engine::Random::range(1, UIcontrol::AiNummberIndex + 1);
    engine::Log::error("AiPlayerNotToKill={}", UIcontrol::AiPlayerNotToKill);
    engine::Log::error("AllAiplayers={}", hud->AllAiplayers.size());
    // If no marker is found the pick still stands; only the colour on the map is missing.
    if (CheckMapobject* marker = markerOfAgent(*hud, UIcontrol::AiPlayerNotToKill)) {
        marker->ChangeMapColor();
    }
}

void Levelshandler::registerType() {
    engine::Registry::instance()
        .define<Levelshandler>("Levelshandler")
        .field("Alllevels", &Levelshandler::Alllevels)
        .field("ChallengeLevels", &Levelshandler::ChallengeLevels)
        .field("FreeWorld", &Levelshandler::FreeWorld)
        .field("CameraRotationValuesList", &Levelshandler::CameraRotationValuesList)
        .field("MainPlayerCameraAngle", &Levelshandler::MainPlayerCameraAngle)
        .op("EnableFreeWorld", &Levelshandler::EnableFreeWorld)
        .op("AssignGreenAi", &Levelshandler::AssignGreenAi)
        .staticField("Obj", &Obj);
}

}  // namespace game
