/*
 * Runs a team battle from set-up to result. awake() picks the level, copies its record into the
 * statics and wakes one random group of spawners; start() finds the HUD and schedules Showtimer().
 * lateUpdate() then counts the time down, and CheckTeamstats() compares the two loss counters with
 * the target and the clock. The match closes through endMatch(), which sets Stopchecking; from
 * then on both the clock and the score checks return at once.
 */
#include "game/enemies/Teammodehandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Render.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<Teammodehandler> Teammodehandler::Obj;
// This is the key under which the level is saved, not the level itself, which is
// Teammodelevelnumber.
std::string Teammodehandler::Storeteammodelevel = "Storeteammodelevel";
int32_t Teammodehandler::Teammodelevelnumber = 0;
int32_t Teammodehandler::AIteamhealthvalue = 0;
int32_t Teammodehandler::Playerteamhealthvalue = 0;
float Teammodehandler::Applydamagevaluetoplayer = 0.0f;
int32_t Teammodehandler::AIteammemberskilled = 0;
int32_t Teammodehandler::Playerteammemberskilled = 0;
int32_t Teammodehandler::Teamtargetvalue = 0;
bool Teammodehandler::Stopchecking = false;

namespace {

using hudwidgets::setActive;
using hudwidgets::setText;

// The clock as the HUD shows it: minutes and seconds, two digits each (01:05).
std::string clockText(int32_t minutes, int32_t seconds) {
    char text[16];
    // Two digits is the least width, not the most: 100 minutes prints as 100:00. snprintf keeps
    // the text within the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

// The first `wanted` spawners of a side, or all it has when it has fewer.
void wakeSpawners(const std::vector<engine::Ref<CreateAIplayer>>& side, int32_t wanted, const char* name) {
    // A negative number is raised to 0 before the cast, since as a size_t it would turn into a
    // huge count. Five wanted from a side of three wakes three and logs the warning.
    const size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), side.size());
    if (static_cast<int32_t>(count) < wanted) {
        engine::Log::warning("team battle: {} {} spawners wanted, the group has {}", wanted, name, side.size());
    }
    for (size_t i = 0; i < count; ++i) {
        if (side[i]) {
            side[i]->gameObject().setActive(true);
        }
    }
}

}  // namespace

// --- the set-up ---

void Teammodehandler::awake() {
    // A static keeps its value from the last match, so it is cleared before anything else, in solo
    // mode too.
    Stopchecking = false;
    if (Menupage::IsSolomode) {
        gameObject().setActive(false);  // not a team battle: the handler stands down
        return;
    }
    Obj = this;
    // Records already set on the handler take precedence; the built-in table fills in when there
    // are none.
    if (Teammodeleveldetails.empty()) {
        Teammodeleveldetails = teamlevels::records();
    }
    // A stored level below the first plays the first; one past the table plays its last.
    const int32_t last = Teammodeleveldetails.empty() ? 1 : static_cast<int32_t>(Teammodeleveldetails.size());
    // The cap is the smaller of the table's size and kLevelCount. With five records and a level
    // count of at least five, a stored 0 plays level 1 and a stored 6 plays level 5. With no
    // records at all the level is 1.
    Teammodelevelnumber = std::clamp(saved::getInt(Storeteammodelevel, 1), 1, std::min(last, teamlevels::kLevelCount));
    Levelnumber = Teammodelevelnumber - 1;
    for (const auto& group : Allteammodelevels) {
        if (group) {
            group->setActive(false);
        }
    }
    AIteammemberskilled = 0;
    Playerteammemberskilled = 0;
    // Must come before chooseGroup(), which takes the team size from Maxnoofplayers, and before
    // the group wakes, so that the health, damage and target values are in place when the agents
    // are made.
    setUpFromRecord();
    engine::GameObject* group = chooseGroup();
    hideRespawnpoints();
    if (group != nullptr) {
        group->setActive(true);  // its awake spawners make their agents now
    }
}

const Teamodedetails& Teammodehandler::recordOf(int32_t level) const {
    // Static because a reference to it is returned, and that must stay valid after the call.
    static const Teamodedetails fresh;
    if (Teammodeleveldetails.empty()) {
        return fresh;
    }
    const auto last = static_cast<int32_t>(Teammodeleveldetails.size());
    // Levels count from 1 and the vector from 0, so level 1 reads entry 0.
    return Teammodeleveldetails[static_cast<size_t>(std::clamp(level, 1, last) - 1)];
}

void Teammodehandler::setUpFromRecord() {
    if (Teammodeleveldetails.empty()) {
        engine::Log::error("team battle: no level records; level {} plays a new record's values", Teammodelevelnumber);
    }
    const Teamodedetails& record = recordOf(Teammodelevelnumber);
    Teamtargetvalue = record.Teamtarget;
    Gametimervalue = static_cast<float>(record.Timervalue);
    AIteamhealthvalue = record.AIplayerteamHealthvalue;
    Playerteamhealthvalue = record.PlayerteamHealthvalue;
    Applydamagevaluetoplayer = record.Damagevaluetoplayer;
    // Held within the allowed team sizes here, so the spawner counts taken from it need no further
    // check.
    Maxnoofplayers = std::clamp(record.Maxnumberofplayers, kFewestPlayers, kMostPlayers);
}

engine::GameObject* Teammodehandler::chooseGroup() {
    // Both lists are registered fields and may already hold entries; they are rebuilt from the
    // chosen group alone.
    Playerlist.clear();
    Aiplayerlist.clear();
    if (Allteammodelevels.empty()) {
        engine::Log::error("team battle: the scene has no team groups");
        return nullptr;
    }
    // The upper end must be exclusive, as the result is used directly as an index.
    const auto pick = static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(Allteammodelevels.size())));
    engine::GameObject* group = Allteammodelevels[pick].get();
    if (group == nullptr) {
        engine::Log::error("team battle: the chosen team group is missing");
        return nullptr;
    }
    // The group is still asleep, so its spawners are found among the inactive too, in the order they stand.
    for (CreateAIplayer* spawner : group->getComponentsInChildren<CreateAIplayer>(true)) {
        // Each spawner is switched off by itself first. Waking the group then starts just those
        // that wakeSpawners() has switched on again, and the surplus ones stay asleep.
        spawner->gameObject().setActive(false);
        const bool ally = spawner->_Currentplayerteamtype == CreateAIplayer::PlayerTeam::PlayerTeam;
        (ally ? Playerlist : Aiplayerlist).emplace_back(spawner);
    }
    // The player makes up the allied side's number.
    wakeSpawners(Aiplayerlist, Maxnoofplayers, "enemy");
    // With Maxnoofplayers at 4, four enemies and three allies are woken, which makes four against
    // four.
    wakeSpawners(Playerlist, Maxnoofplayers - 1, "allied");
    return group;
}

void Teammodehandler::hideRespawnpoints() {
    for (const auto& point : Respawnpositions) {
        if (!point) {
            continue;
        }
        for (engine::MeshRenderer* mesh : point->getComponentsInChildren<engine::MeshRenderer>(true)) {
            // Just the meshes are switched off; the point objects keep their state, and their
            // positions serve Getrandomspawnpositon().
            mesh->setEnabled(false);
        }
    }
}

void Teammodehandler::start() {
    UIcontrol* hud = UIcontrol::Obj.get();
    // Without a HUD Showtimer() is not scheduled, and lateUpdate() leaves the clock standing for
    // as long as UIcontrlref is null.
    if (hud == nullptr) {
        return;
    }
    UIcontrlref = hud;
    // Scheduled by name, so this text has to stay the same as the name given in registerType().
    invoke("Showtimer", kShowtimerDelay);
}

void Teammodehandler::Showtimer() {
    if (UIcontrol* hud = UIcontrlref.get()) {
        setActive(hud->TimerSet, true);
        hudwidgets::showText(hud->TimerTxt, true);
    }
    // Nothing need have happened yet: this first check writes the opening scores, such as 0 / 20
    // for a target of 20.
    CheckTeamstats();
}

// --- the clock ---

void Teammodehandler::lateUpdate() {
    const UIcontrol* hud = UIcontrlref.get();
    // The time left does not change while the resume page is open, so a paused match loses no
    // seconds.
    if (Stopchecking || hud == nullptr || hud->Isresumepageopened) {
        return;
    }
    // The frame that takes the time below zero still draws the clock, and the next one ends the
    // match here: 0.01 left and a frame of 0.02 give -0.01, which CheckTeamstats() treats as time
    // up.
    if (Gametimervalue < 0.0f) {
        CheckTeamstats();
        return;
    }
    Gametimervalue -= engine::Time::delta();
    // Rounded up, so a second stays on show until it is used up: 64.3 left becomes 65, that is
    // minute 1 and second 5, shown as 01:05. The lower bound of 0 keeps a negative rest off the
    // display.
    const int32_t whole = std::max(0, static_cast<int32_t>(std::ceil(Gametimervalue)));
    if (whole == shownSeconds_) {
        return;  // the text changes once a second, not every frame
    }
    shownSeconds_ = whole;
    min = whole / 60;
    sec = whole % 60;
    setText(hud->TimerTxt, clockText(min, sec));
}

// --- the score ---

void Teammodehandler::CheckTeamstats() {
    if (Stopchecking) {
        return;
    }
    // Both numbers are losses, so the lower one is the better: `allies` counts the fallen of the
    // player's side and `enemies` those of the other.
    const int32_t allies = Playerteammemberskilled;
    const int32_t enemies = AIteammemberskilled;
    const int32_t target = Teamtargetvalue;
    if (target <= 0) {
        // Time only: when it runs out, the side that lost more falls; a tie goes against the player.
        if (Gametimervalue <= 0.0f) {
            endMatch(allies < enemies);
        }
        showScores(false);
        return;
    }
    // The player's side is tested first: both sides at the target is a defeat.
    if (allies >= target) {
        engine::Log::info("Exists ...0000{} {}", allies, enemies);
        endMatch(false);
    } else if (enemies >= target) {
        engine::Log::info("Exists ...11111{} {}", allies, enemies);
        endMatch(true);
    } else if (Gametimervalue <= 0.0f) {
        // Time ran out before either side reached the target, so fewer losses win: 3 against 5 is
        // a victory, 4 against 4 a defeat.
        const bool victory = allies < enemies;
        engine::Log::info("Exists ...{}{} {}", victory ? "222222" : "333333333", allies, enemies);
        endMatch(victory);
    }
    // Also reached after endMatch(), so the kill that decides the match still appears in the final
    // score.
    showScores(true);
}

void Teammodehandler::endMatch(bool victory) {
    Disableallplayers();
    Stopchecking = true;
    // UIcontrlref is filled in start(); the static Obj stands in when it is null, for instance if
    // the match is ended before that.
    UIcontrol* hud = UIcontrlref ? UIcontrlref.get() : UIcontrol::Obj.get();
    if (hud != nullptr) {
        if (victory) {
            hud->Showteamvictorypage();
        } else {
            hud->Showteamdefeatpage();
        }
    }
    // A defeat saves nothing, so the same level is played again. Winning level 3 stores 4; winning
    // the last level stores one past the end, which awake() brings back to the last.
    if (victory) {
        // The next match plays the next record; the level played counts, not a stored value out of range.
        saved::setInt(Storeteammodelevel, Teammodelevelnumber + 1);
    }
}

void Teammodehandler::showScores(bool withTarget) {
    const UIcontrol* hud = UIcontrlref ? UIcontrlref.get() : UIcontrol::Obj.get();
    if (hud == nullptr) {
        return;
    }
    // With the target the text reads 3 / 10, without it just 3. Team A's text takes the enemies'
    // losses and team B's those of the player's side.
    const std::string suffix = withTarget ? " / " + std::to_string(Teamtargetvalue) : std::string();
    setText(hud->TeamAkillscounttext, std::to_string(AIteammemberskilled) + suffix);
    setText(hud->TeamBkillscountext, std::to_string(Playerteammemberskilled) + suffix);
}

// --- names, respawn points, the agents ---

std::string Teammodehandler::GetRandomname() {
    const Teammodehandler* handler = Obj.get();
    // Static, so it can be called with no handler about; then, or with an empty name list, the
    // fixed name is given.
    if (handler == nullptr || handler->Allusernames.empty()) {
        return "Soldier";
    }
    const auto count = static_cast<int32_t>(handler->Allusernames.size());
    return handler->Allusernames[static_cast<size_t>(engine::Random::range(0, count))];
}

bool Teammodehandler::hasRespawnpositions() const {
    return std::any_of(Respawnpositions.begin(), Respawnpositions.end(), [](const auto& p) { return bool(p); });
}

engine::Vec3 Teammodehandler::Getrandomspawnpositon(engine::Vec3 /*currentpos*/) const {
    // Missing points are left out before the draw, so the pick cannot land on an empty entry and
    // the remaining points share the draw.
    std::vector<const engine::GameObject*> points;
    for (const auto& point : Respawnpositions) {
        if (point) {
            points.push_back(point.get());
        }
    }
    if (points.empty()) {
        // The origin here means there are no points. It looks like any other position, so a caller
        // who needs to know asks hasRespawnpositions() first.
        return engine::Vec3{0.0f};
    }
    const auto pick = static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(points.size())));
    return points[pick]->transform().position();
}

void Teammodehandler::Disableallplayers() {
    // The agents are known through the HUD's list alone, so without a HUD none is switched off.
    const UIcontrol* hud = UIcontrol::Obj.get();
    if (hud == nullptr) {
        return;
    }
    // A copy: switching an agent off may change the HUD's list.
    const std::vector<engine::Ref<AIproperties>> agents = hud->AllAIagents;
    for (const auto& agent : agents) {
        if (agent) {
            agent->gameObject().setActive(false);
        }
    }
}

void Teammodehandler::registerType() {
    engine::Registry::instance()
        .define<Teammodehandler>("Teammodehandler")
        .field("Allteammodelevels", &Teammodehandler::Allteammodelevels)
        .field("Maxnoofplayers", &Teammodehandler::Maxnoofplayers)
        .field("Allusernames", &Teammodehandler::Allusernames)
        .field("Respawnpositions", &Teammodehandler::Respawnpositions)
        .field("Playerlist", &Teammodehandler::Playerlist)
        .field("Aiplayerlist", &Teammodehandler::Aiplayerlist)
        .field("UIcontrlref", &Teammodehandler::UIcontrlref)
        .field("Gametimervalue", &Teammodehandler::Gametimervalue)
        .field("min", &Teammodehandler::min)
        .field("sec", &Teammodehandler::sec)
        .op("CheckTeamstats", &Teammodehandler::CheckTeamstats)
        .op("Getrandomspawnpositon", &Teammodehandler::Getrandomspawnpositon)
        .op("Disableallplayers", &Teammodehandler::Disableallplayers)
        .op("Showtimer", &Teammodehandler::Showtimer)
        .staticOp("GetRandomname", &Teammodehandler::GetRandomname)
        .staticField("Obj", &Obj)
        .staticField("Storeteammodelevel", &Storeteammodelevel)
        .staticField("Teammodelevelnumber", &Teammodelevelnumber)
        .staticField("AIteamhealthvalue", &AIteamhealthvalue)
        .staticField("Playerteamhealthvalue", &Playerteamhealthvalue)
        .staticField("Applydamagevaluetoplayer", &Applydamagevaluetoplayer)
        .staticField("AIteammemberskilled", &AIteammemberskilled)
        .staticField("Playerteammemberskilled", &Playerteammemberskilled)
        .staticField("Teamtargetvalue", &Teamtargetvalue)
        .staticField("Stopchecking", &Stopchecking);
}

}  // namespace game
