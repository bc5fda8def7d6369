// The agents' freeze at a level's end and on the resume page, and the team battle's result: the VICTORY or DEFEAT
// banner, then the score table of both sides with the player in the sixth row of their own side.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIcontrol.h"

namespace game {

namespace {

using hudwidgets::setActive;

// Both delays count from showTeamResult. The table is filled at one second and its page appears at
// three, so the rows are ready, with two seconds to spare, before anyone sees them.
constexpr float kScoreTableDelay = 1.0f;
constexpr float kResultPageDelay = 3.0f;
// Counted from 0, so this is the sixth row. It doubles as the number of rows open to the player's
// teammates, who fill rows 0 to 4.
constexpr size_t kPlayerRow = 5;
// The AIteamtype value of agents on the player's side; any other value counts as the enemy.
constexpr int32_t kPlayersTeam = 1;

void setText(const std::vector<engine::Ref<engine::Text>>& texts, size_t row, const std::string& value) {
    // A row beyond the list, or one with an empty reference, is skipped, so the text lists of a
    // table may differ in length.
    if (row < texts.size() && texts[row]) {
        texts[row]->text = value;
    }
}

// The agents' set-ups come with the squad-AI agents; their per-agent component is reached by its class name.
engine::Component* agentSetup(const engine::GameObject& agent) {
    return byname::componentOfClass(agent, "AIproperties");
}

// A whole-number field of an agent's set-up, its team (an enumeration) included; 0 when it has none.
int32_t agentNumber(const engine::GameObject& agent, std::string_view field) {
    // A missing set-up, a missing field and a field of another type all read as 0. A real zero
    // looks the same, which suits the kill and death counts.
    const engine::Component* setup = agentSetup(agent);
    const engine::FieldInfo* info = setup != nullptr ? setup->type().findField(field) : nullptr;
    if (info == nullptr) {
        return 0;
    }
    const engine::Value value = info->get(*setup);
    if (const auto* number = value.as<int32_t>()) {
        return *number;
    }
    // An enumeration is stored as its own kind of value, not as an int32_t, so AIteamtype arrives
    // here and its underlying number is returned.
    const auto* entry = value.as<engine::EnumValue>();
    return entry != nullptr ? entry->value : 0;
}

}  // namespace

std::vector<engine::GameObject*> UIcontrol::agentObjects() const {
    // The list of agent set-ups is added with the agents; until then, and whenever it is empty, there is none.
    std::vector<engine::GameObject*> agents;
    // The list is looked up on this object by name, so this code compiles and runs without knowing
    // the agents' type. The pointers returned are borrowed: use them at once and don't keep them.
    const engine::FieldInfo* field = type().findField("AllAIagents");
    if (field == nullptr) {
        return agents;
    }
    const engine::Value value = field->get(*this);
    const auto* list = value.as<engine::ValueList>();
    if (list == nullptr) {
        return agents;
    }
    for (const engine::Value& entry : *list) {
        // An entry may refer to a component or directly to an object; both end up as the game
        // object. Empty references and other kinds of entry are left out, so callers needn't test
        // for null.
        if (const auto* component = entry.as<engine::ComponentRefValue>(); component && component->component) {
            agents.push_back(&component->component->gameObject());
        } else if (const auto* object = entry.as<engine::ObjectRefValue>(); object && object->object) {
            agents.push_back(object->object);
        }
    }
    return agents;
}

// Agents without a set-up component are passed over. EnableEngageallAgents walks the same list to
// undo this.
void UIcontrol::DisEngageallAgents() {
    for (engine::GameObject* agent : agentObjects()) {
        if (engine::Component* setup = agentSetup(*agent)) {
            byname::call(*setup, "Disableallcomponents");
        }
    }
}

void UIcontrol::EnableEngageallAgents() {
    for (engine::GameObject* agent : agentObjects()) {
        if (engine::Component* setup = agentSetup(*agent)) {
            byname::call(*setup, "Enableallcomponents");
        }
    }
}

// --- the result ---

void UIcontrol::Showteamvictorypage() { showTeamResult(true); }

void UIcontrol::Showteamdefeatpage() { showTeamResult(false); }

void UIcontrol::showTeamResult(bool victory) {
    // The order of the tests matters. Once a result is shown endLevel isn't asked again, and when
    // endLevel refuses, Isshown stays false, so a later call can still show a result. The first
    // outcome accepted wins; a defeat reported after a victory changes nothing.
    if (Isshown || !endLevel(victory ? "Showteamvictorypage" : "Showteamdefeatpage")) {
        return;
    }
    Isshown = true;
    DisEngageallAgents();
    setActive(Allcontrols, false);
    setActive(Teamprelevelstatsset, true);
    // Just one banner is on at a time, both inside the set shown above.
    setActive(Prelevelvictorypage, victory);
    setActive(Preleveldefeatpage, !victory);
    // Scheduled together, before the result page. Assigndetails may run only once per result, and
    // the Isshown test above sees to that.
    invoke("Assigndetails", kScoreTableDelay);
    invoke(victory ? "Showteamvictorypagenow" : "Showteamdefeatpagenow", kResultPageDelay);
    Playothersoundsource(kLevelFailSound);
    stopAmbience();
}

void UIcontrol::fillScoreRows(const std::vector<engine::Ref<engine::GameObject>>& members,
                              const std::vector<engine::Ref<engine::Text>>& names,
                              const std::vector<engine::Ref<engine::Text>>& kills,
                              const std::vector<engine::Ref<engine::Text>>& deaths, size_t rows,
                              int32_t& killSum) const {
    // Every row is blanked first, including those past the limit given in rows, so unused rows
    // don't show old or placeholder text. The number of kill texts sets the height of the table.
    for (size_t row = 0; row < kills.size(); ++row) {
        setText(names, row, "");
        setText(kills, row, "");
        setText(deaths, row, "");
    }
    // The limit can't exceed the rows that exist: a limit of 5 with only three kill texts becomes
    // 3.
    rows = std::min(rows, kills.size());
    // The caller's total is set afresh rather than added to. With seven members and five rows,
    // five are printed, two are logged, and the kills of all seven are in the sum.
    killSum = 0;
    size_t row = 0;
    for (const auto& member : members) {
        // An empty reference uses up no row, so the printed rows stay without gaps.
        if (!member) {
            continue;
        }
        const int32_t memberKills = agentNumber(*member, "Noofenemieskilledbyme");
        killSum += memberKills;
        if (row >= rows) {
            engine::Log::warning("score table: no row for {}", member->name());
            continue;  // counted in the total all the same
        }
        setText(names, row, member->name());
        setText(kills, row, std::to_string(memberKills));
        setText(deaths, row, std::to_string(agentNumber(*member, "Nooftimesdied")));
        ++row;
    }
}

void UIcontrol::Assigndetails() {
    // The agents are appended to the two lists without clearing them, so a second run would list
    // each one twice. An agent whose team can't be read counts as 0 and lands on the enemy side.
    for (engine::GameObject* agent : agentObjects()) {
        auto& side = agentNumber(*agent, "AIteamtype") == kPlayersTeam ? Playerteammembers : AIteammembers;
        side.emplace_back(agent);
    }
    int32_t playerSideKills = 0;
    // Passing kPlayerRow as the limit keeps teammates out of the sixth row. This call also blanks
    // that row, so the player's own texts must be written after it.
    fillScoreRows(Playerteammembers, Playerteammemberstext, Playerkillcountext, Playerdeathcountext, kPlayerRow,
                  playerSideKills);
    // The player always takes the sixth row of their side, whatever its size.
    setText(Playerteammemberstext, kPlayerRow, "YOU");
    setText(Playerkillcountext, kPlayerRow, std::to_string(NoofAIplayerkilledbyplayer));
    setText(Playerdeathcountext, kPlayerRow, std::to_string(Nooftimesplayeredead));
    if (Totalplayerkillstext) {
        // The sum covers agents only, so the player's kills are added here: 12 by teammates and 7
        // by the player show 19.
        Totalplayerkillstext->text = std::to_string(playerSideKills + NoofAIplayerkilledbyplayer);
    }
    int32_t enemySideKills = 0;
    // The enemy side has no row set aside and may use every one.
    fillScoreRows(AIteammembers, AIPlayerteammemberstext, AIPlayerkillcountext, AIPlayerdeathcountext,
                  AIPlayerkillcountext.size(), enemySideKills);
    if (TotalAIplayerkillstext) {
        TotalAIplayerkillstext->text = std::to_string(enemySideKills);
    }
}

void UIcontrol::showTeamTable(bool victory) {
    // Replaces the banner set that showTeamResult put up; the table takes over from here.
    setActive(Teamprelevelstatsset, false);
    if (Buttontext) {
        Buttontext->text = victory ? "NEXT" : "RETRY";
    }
    // Statsimgs is expected to hold the victory picture first and the defeat picture second; the
    // index is checked before use in case the list is shorter.
    const size_t picture = victory ? 0 : 1;
    if (Teammodestatsimg) {
        Teammodestatsimg->sprite = picture < Statsimgs.size() ? Statsimgs[picture] : std::string();
    }
    setActive(Teammodepage, true);
    setActive(AIteameliminatedimg, victory);
    setActive(Playerteameliminatedimg, !victory);
    Playothersoundsource(kLevelFailSound);
    stopAmbience();
}

// invoke takes only a name, so each outcome has its own method without arguments.
void UIcontrol::Showteamvictorypagenow() { showTeamTable(true); }

void UIcontrol::Showteamdefeatpagenow() { showTeamTable(false); }

void UIcontrol::Clickedonvictorynextpage() {
    Gotohomenow();
    // Stopchecking is static and outlives the match. Left set, it would make Playerrespawn stop
    // early in the next one, with the player's controls never returned.
    Teammodehandler::Stopchecking = false;
}

// Assigndetails and the two "now" methods are scheduled by these exact names in showTeamResult.
void UIcontrol::registerTeamResults(engine::TypeBuilder<UIcontrol>& type) {
    type.field("Isshown", &UIcontrol::Isshown)
        .field("Teamprelevelstatsset", &UIcontrol::Teamprelevelstatsset)
        .field("Prelevelvictorypage", &UIcontrol::Prelevelvictorypage)
        .field("Preleveldefeatpage", &UIcontrol::Preleveldefeatpage)
        .field("Teammodepage", &UIcontrol::Teammodepage)
        .field("Teammodestatsimg", &UIcontrol::Teammodestatsimg)
        .field("Statsimgs", &UIcontrol::Statsimgs)
        .field("Buttontext", &UIcontrol::Buttontext)
        .field("AIteameliminatedimg", &UIcontrol::AIteameliminatedimg)
        .field("Playerteameliminatedimg", &UIcontrol::Playerteameliminatedimg)
        .field("Playerteammembers", &UIcontrol::Playerteammembers)
        .field("AIteammembers", &UIcontrol::AIteammembers)
        .field("Playerteammemberstext", &UIcontrol::Playerteammemberstext)
        .field("Playerkillcountext", &UIcontrol::Playerkillcountext)
        .field("Playerdeathcountext", &UIcontrol::Playerdeathcountext)
        .field("AIPlayerteammemberstext", &UIcontrol::AIPlayerteammemberstext)
        .field("AIPlayerkillcountext", &UIcontrol::AIPlayerkillcountext)
        .field("AIPlayerdeathcountext", &UIcontrol::AIPlayerdeathcountext)
        .field("Totalplayerkillstext", &UIcontrol::Totalplayerkillstext)
        .field("TotalAIplayerkillstext", &UIcontrol::TotalAIplayerkillstext)
        .op("Showteamvictorypage", &UIcontrol::Showteamvictorypage)
        .op("Showteamdefeatpage", &UIcontrol::Showteamdefeatpage)
        .op("Assigndetails", &UIcontrol::Assigndetails)
        .op("Showteamvictorypagenow", &UIcontrol::Showteamvictorypagenow)
        .op("Showteamdefeatpagenow", &UIcontrol::Showteamdefeatpagenow)
        .op("Clickedonvictorynextpage", &UIcontrol::Clickedonvictorynextpage);
}

}  // namespace game
