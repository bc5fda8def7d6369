#pragma once
// Runs a team battle: the player and the allied squad against the enemy squad on a clock. On waking it picks the
// record of the stored team level and one of the scene's team groups, wakes as many spawners of each side as the
// record's side size allows, then counts each side's deaths until one side reaches the kill target or time runs
// out, and shows the victory or defeat pages. Its statics are the match state that the player and the agents
// share. Outside team battle it switches its own object off.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/enemies/team/Teamodedetails.h"

namespace game {

class CreateAIplayer;
class UIcontrol;

class Teammodehandler : public engine::Component {
public:
    static engine::Ref<Teammodehandler> Obj;  // the running handler, set only in team battle
    static std::string Storeteammodelevel;  // saved key of the team battle level
    static int32_t Teammodelevelnumber;  // current team battle level, 1 to 25 once a match runs
    static int32_t AIteamhealthvalue;
    static int32_t Playerteamhealthvalue;
    static float Applydamagevaluetoplayer;  // what each enemy shot takes from the player
    static int32_t AIteammemberskilled;  // deaths of the enemy side
    static int32_t Playerteammemberskilled;  // deaths of the player's side, the player included
    static int32_t Teamtargetvalue;  // kill target of the match; 0 or less: none
    static bool Stopchecking;  // the match is over

    static constexpr int32_t kFewestPlayers = 3;
    static constexpr int32_t kMostPlayers = 6;
    static constexpr float kShowtimerDelay = 1.0f;

    std::vector<engine::Ref<engine::GameObject>> Allteammodelevels;  // inactive groups of both sides' spawners
    std::vector<Teamodedetails> Teammodeleveldetails;  // by level - 1; the content's team level table when empty
    int32_t Maxnoofplayers = kFewestPlayers;  // side size, the player counted on theirs
    std::vector<std::string> Allusernames;  // display names for the agents
    std::vector<engine::Ref<engine::GameObject>> Respawnpositions;
    std::vector<engine::Ref<CreateAIplayer>> Playerlist;  // the chosen group's allied spawners
    std::vector<engine::Ref<CreateAIplayer>> Aiplayerlist;  // and its enemy spawners
    engine::Ref<UIcontrol> UIcontrlref;
    float Gametimervalue = 0.0f;  // seconds left
    int32_t min = 0;
    int32_t sec = 0;

    void awake() override;
    void start() override;
    void lateUpdate() override;

    /// After every death, one second after the start and once time has run out: ends the match when a side has
    /// reached the target or the clock has, and shows the score.
    void CheckTeamstats();
    /// One of the display names at random; "Soldier" without a handler or names.
    static std::string GetRandomname();
    /// A random respawn point's position (the current position is not used); (0, 0, 0) without one.
    engine::Vec3 Getrandomspawnpositon(engine::Vec3 currentpos) const;
    /// Whether the scene has a respawn point at all: without one the player stays where they fell.
    bool hasRespawnpositions() const;
    /// Switches off the object of every agent the HUD lists.
    void Disableallplayers();
    /// Shows the clock and runs the first check.
    void Showtimer();

    /// The record the match plays: level `level` clamped to the table; a new record's defaults without a table.
    const Teamodedetails& recordOf(int32_t level) const;

    static void registerType();

private:
    void setUpFromRecord();
    engine::GameObject* chooseGroup();  // the drawn group, its spawners sorted by side and the first woken
    void hideRespawnpoints();
    void endMatch(bool victory);
    void showScores(bool withTarget);

    int32_t Levelnumber = 0;  // level number - 1
    int32_t shownSeconds_ = -1;  // the whole seconds the clock text shows
};

}  // namespace game
