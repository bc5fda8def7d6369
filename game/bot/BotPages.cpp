/*
 * Handles the pages around a level by reading which HUD objects are active and clicking buttons by
 * their interface path. Before play, one call answers at most one page, the first found showing;
 * after play, the end pages are turned into a result and a reason. The pages are tested in a fixed
 * order, and nothing is remembered between calls.
 */
#include "game/bot/BotPages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/BotRun.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/UIcontrol.h"

namespace game::bot {

namespace {

constexpr const char* kBriefingStart = "HUD/Targetpage/Panel/Start";
constexpr const char* kTeamRulesPlay = "HUD/Teamtargetpopup/Panel/Play";
constexpr const char* kFreeWorldPage = "HUD/FreeWorldTargetPage/Panel/";
constexpr const char* kDifficulties[] = {"Easy", "Medium", "Hard"};

// An unset reference counts as hidden, and so does a page that is active itself under an inactive
// parent.
bool shown(const engine::Ref<engine::GameObject>& page) { return page && page->activeInHierarchy(); }

bool press(engine::World& world, const std::string& path) {
    engine::UiSystem* ui = world.system<engine::UiSystem>();
    return ui != nullptr && ui->pointerAtPath(path, engine::PointerAction::Click);
}

// The free world's objective page: ">" or "<" until the count is the one asked for, its difficulty, Continue.
void chooseFreeWorld(engine::World& world, const Settings& settings) {
    const std::string page = kFreeWorldPage;
    // The bound keeps the loop finite whatever count was asked for. If a press moves the count by
    // one, going from 3 to 5 takes two presses of Next, and the third pass finds them equal and
    // stops.
    for (int presses = 0; presses < FreeWorldTargetPage::kMostEnemies; ++presses) {
        const int32_t count = FreeWorldTargetPage::AITargetVal;
        if (count == settings.enemies || !press(world, page + (count < settings.enemies ? "Next" : "Previous"))) {
            break;
        }
        if (FreeWorldTargetPage::AITargetVal == count) {
            break;  // at the end of the page's range
        }
    }
    // Any other number leaves the difficulty as the page has it.
    if (settings.difficulty >= 0 && settings.difficulty < 3) {
        press(world, page + kDifficulties[settings.difficulty]);
    }
    press(world, page + "Continue");
}

engine::GameObject* child(const engine::Ref<engine::GameObject>& parent, const char* name) {
    if (!parent) {
        return nullptr;
    }
    // Searches direct children only, and the first with the name wins.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->name() == name) {
            return parent->child(i);
        }
    }
    return nullptr;
}

}  // namespace

bool answerPages(engine::World& world, const UIcontrol& hud, const Settings& settings) {
    if (shown(hud.Targetpage)) {
        // The click's outcome is ignored: the page still counts as up, so a later call tries again
        // while it shows.
        press(world, kBriefingStart);
        return true;
    }
    if (shown(hud.Teamtargetpopup)) {
        press(world, kTeamRulesPlay);
        return true;
    }
    if (shown(hud.FreeWorldTargetPage_)) {
        chooseFreeWorld(world, settings);
        return true;
    }
    return false;
}

bool ended(const UIcontrol& hud, Result& result) {
    if (Teammodehandler::Obj && Teammodehandler::Stopchecking) {
        // The verdict rests on the Victory child's own active flag, whatever its parents' state; a
        // missing child counts as a defeat.
        const engine::GameObject* victory = child(hud.Teamprelevelstatsset, "Victory");
        result.result = victory != nullptr && victory->activeSelf() ? "complete" : "failed";
        if (!result.won()) {
            result.reason = "the other side won";
        }
        return true;
    }
    if (shown(hud.Levelcompleteset)) {
        result.result = "complete";
        return true;
    }
    if (shown(hud.LevelFailMessage) || shown(hud.Levelfailset)) {
        result.result = "failed";
        // The reason is the text on the page, or empty when the HUD has no such text element.
        result.reason = hud.LevelFailMessagetext ? hud.LevelFailMessagetext->text : "";
        return true;
    }
    if (shown(hud.Resumepageset)) {
        // The bot takes no offer to play on after a death.
        result.result = "failed";
        result.reason = "the player died";
        return true;
    }
    return false;
}

int starsOf(const UIcontrol& hud) {
    return (shown(hud.LCStar1) ? 1 : 0) + (shown(hud.LCStar2) ? 1 : 0) + (shown(hud.LCStar3) ? 1 : 0);
}

}  // namespace game::bot
