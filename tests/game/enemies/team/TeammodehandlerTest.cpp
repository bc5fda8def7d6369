// The team battle's handler in the player's yard: the record it plays for the stored level, the side sizes and the
// spawners it wakes, the match check's verdicts, the clock, the stored level after a victory, the names and
// respawn points it hands out, and the player's respawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

// Sets up a team battle in the yard, wakes the handler and checks what it did to its lists, the
// shared static counters, the HUD and the stored level. group and record make the spawners and the
// rules, handler wires them to a sleeping Teammodehandler and wakes it last, and match is the
// short form with three a side. The scores are statics, so tests write deaths straight into them
// and then call CheckTeamstats. Tests that replay a whole match per case call resetGame first, so
// that one case's statics and time scale do not reach the next.
Teamodedetails record(int32_t target, int32_t seconds, int32_t players) {
    Teamodedetails r;
    r.Teamtarget = target;
    r.Timervalue = seconds;
    r.Maxnumberofplayers = players;
    return r;
}

class TeammodehandlerTest : public PlayerFixture {
protected:
    void SetUp() override {
        // Has to be set before a handler wakes, because one that wakes in solo mode switches
        // itself off.
        Menupage::IsSolomode = false;
        loadYard();
    }

    // An inactive team group: `enemies` enemy spawners, then `allies` allied ones, along the yard's far side.
    engine::GameObject& group(const std::string& name, int enemies, int allies) {
        engine::GameObject& g = world.createObject(name);
        g.setActive(false);
        // Numbering runs on across the sides: with 3 enemies and 2 allies the group holds Enemy 1
        // to 3 and Ally 4 and 5, at x -12 to -4 in steps of 2. The parent is asleep, so the
        // spawners wait for the handler.
        for (int i = 0; i < enemies + allies; ++i) {
            const bool ally = i >= enemies;
            engine::GameObject& s = world.createObject((ally ? "Ally " : "Enemy ") + std::to_string(i + 1), &g);
            s.transform().setPosition(engine::Vec3{-12.0f + 2.0f * static_cast<float>(i), 0.0f, ally ? -6.0f : 12.0f});
            auto* spawner = s.addComponent<CreateAIplayer>();
            spawner->_Currentplayerteamtype = ally ? CreateAIplayer::PlayerTeam::PlayerTeam
                                                   : CreateAIplayer::PlayerTeam::AIplayerTeam;
        }
        return g;
    }

    // The handler woken with `groups`, `records` (the content's table when empty) and `respawns` points.
    Teammodehandler& handler(const std::vector<engine::GameObject*>& groups, std::vector<Teamodedetails> records = {},
                             int respawns = 3) {
        engine::GameObject& o = world.createObject("TeamSetup");
        o.setActive(false);
        auto* h = o.addComponent<Teammodehandler>();
        for (engine::GameObject* g : groups) {
            h->Allteammodelevels.emplace_back(g);
        }
        h->Teammodeleveldetails = std::move(records);
        h->Allusernames = {"Viper", "Hawk", "Ghost"};
        for (int i = 0; i < respawns; ++i) {
            engine::GameObject& p = world.createObject("Respawn " + std::to_string(i + 1), &o);
            p.transform().setPosition(engine::Vec3{10.0f * static_cast<float>(i), 0.0f, -20.0f});
            p.addComponent<engine::MeshRenderer>();
            h->Respawnpositions.emplace_back(&p);
        }
        // The set-up runs inside this call: tests read the level, the lists and the woken spawners
        // right after it without stepping a frame, so the fields above must be complete by now.
        o.setActive(true);
        return *h;
    }

    // Three enemies but two allies, since the player fills the third place on the allied side.
    Teammodehandler& match(int32_t target, int32_t seconds = 120) {
        return handler({&group("Group", 3, 2)}, {record(target, seconds, 3)});
    }

    static int awake(const std::vector<engine::Ref<CreateAIplayer>>& side) {
        int n = 0;
        for (const auto& s : side) {
            n += s && s->gameObject().activeSelf() ? 1 : 0;
        }
        return n;
    }

    // A missing label yields a text that no expectation here matches, so the test fails with a
    // message instead of following a null reference.
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string("(none)"); }

    // A fresh yard for the next case of a table: statics at their start values, the match mode kept.
    void resetGame() {
        // Statics go back first, so that the match mode set below stands. The time scale returns
        // to 1 because an open rules pop-up leaves it at 0, and the yard loads last, into the
        // restored state.
        engine::resetStatics();
        engine::Time::setScale(1.0f);
        Menupage::IsSolomode = false;
        loadYard();
    }
};

TEST_F(TeammodehandlerTest, TheStoredLevelPlaysItsRecordClampedToTheTable) {
    struct Case {
        int32_t stored;
        int32_t plays;
    };
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{7, 7}, Case{25, 25}, Case{30, 25}}) {
        SCOPED_TRACE(c.stored);
        saved::setInt(Teammodehandler::Storeteammodelevel, c.stored);
        Teammodehandler& h = handler({&group("Group", 6, 5)});
        ASSERT_EQ(h.Teammodeleveldetails.size(), 25u);  // the content's team level table
        // Levels count from 1 and the table from 0, so level 7 reads element 6; a stored -3 plays
        // level 1, element 0, and a stored 30 plays level 25, element 24.
        const Teamodedetails& r = h.Teammodeleveldetails[static_cast<size_t>(c.plays - 1)];
        EXPECT_EQ(Teammodehandler::Teammodelevelnumber, c.plays);
        EXPECT_EQ(Teammodehandler::Teamtargetvalue, r.Teamtarget);
        EXPECT_EQ(h.Gametimervalue, static_cast<float>(r.Timervalue));
        EXPECT_EQ(Teammodehandler::AIteamhealthvalue, r.AIplayerteamHealthvalue);
        EXPECT_EQ(Teammodehandler::Playerteamhealthvalue, r.PlayerteamHealthvalue);
        EXPECT_EQ(Teammodehandler::Applydamagevaluetoplayer, r.Damagevaluetoplayer);
        EXPECT_EQ(Teammodehandler::Obj.get(), &h);
        world.destroyImmediate(h.gameObject());
    }
    // A table shorter than the stored level plays its last record; without one, a new record's values.
    saved::setInt(Teammodehandler::Storeteammodelevel, 9);
    handler({&group("Short", 3, 2)}, {record(4, 60, 3), record(8, 90, 4)});
    EXPECT_EQ(Teammodehandler::Teammodelevelnumber, 2);
    EXPECT_EQ(Teammodehandler::Teamtargetvalue, 8);
}

TEST_F(TeammodehandlerTest, TheSideSizeIsClampedAndAShortGroupWakesWhatItHas) {
    struct Case {
        int32_t players;
        int enemies, allies;  // the group's spawners
        int awakeEnemies, awakeAllies;
    };
    // The side size counts the player in, so one ally fewer than enemies wakes: 8 is cut to 6 and
    // wakes 6 and 5, 2 is raised to 3 and wakes 3 and 2. The last case wants 6 and 5 but has only
    // 2 and 1 to wake.
    for (const Case c : {Case{8, 7, 6, 6, 5}, Case{2, 7, 6, 3, 2}, Case{4, 7, 6, 4, 3}, Case{6, 2, 1, 2, 1}}) {
        SCOPED_TRACE(c.players);
        engine::Log::clearCaptured();
        engine::GameObject& g = group("Group", c.enemies, c.allies);
        Teammodehandler& h = handler({&g}, {record(5, 120, c.players)});
        EXPECT_EQ(h.Maxnoofplayers, std::clamp(c.players, 3, 6));
        // The lists hold every spawner of the group, woken or not; activeSelf tells which ones
        // play.
        ASSERT_EQ(h.Aiplayerlist.size(), static_cast<size_t>(c.enemies));
        ASSERT_EQ(h.Playerlist.size(), static_cast<size_t>(c.allies));
        EXPECT_EQ(awake(h.Aiplayerlist), c.awakeEnemies);
        EXPECT_EQ(awake(h.Playerlist), c.awakeAllies);
        EXPECT_EQ(h.Aiplayerlist.front()->gameObject().name(), "Enemy 1");  // in the order they stand
        EXPECT_TRUE(g.activeSelf());
        // The woken spawners made their agents, named from the handler's list.
        ASSERT_TRUE(h.Aiplayerlist.front()->obj);
        EXPECT_NE(std::string("Viper Hawk Ghost").find(h.Aiplayerlist.front()->obj->name()), std::string::npos);
        // True only for the case with 2 enemy spawners and a side of 6. Clearing the log at the
        // top of the loop keeps an earlier case's lines from counting.
        EXPECT_EQ(engine::Log::contains("spawners wanted"), c.enemies < h.Maxnoofplayers);
        world.destroyImmediate(h.gameObject());
        world.destroyImmediate(g);
    }
}

TEST_F(TeammodehandlerTest, OneGroupIsDrawnTheOthersStayAsleepAndTheRespawnPadsHide) {
    engine::GameObject& a = group("A", 3, 2);
    engine::GameObject& b = group("B", 3, 2);
    b.setActive(true);  // authored awake by mistake: put to sleep like the rest
    Teammodehandler& h = handler({&a, &b}, {record(5, 120, 3)});
    // Either group may be drawn, so the test asks only that exactly one of the two is awake.
    EXPECT_NE(a.activeSelf(), b.activeSelf());
    for (const auto& point : h.Respawnpositions) {
        EXPECT_FALSE(point->getComponent<engine::MeshRenderer>()->enabled());
    }
}

TEST_F(TeammodehandlerTest, OutsideTeamBattleTheHandlerStandsDown) {
    Menupage::IsSolomode = true;
    // Set beforehand to show that the handler clears it even when it goes on to switch itself off.
    Teammodehandler::Stopchecking = true;
    engine::GameObject& g = group("Group", 3, 2);
    Teammodehandler& h = handler({&g});
    EXPECT_FALSE(h.gameObject().activeSelf());
    EXPECT_FALSE(Teammodehandler::Obj);
    EXPECT_FALSE(Teammodehandler::Stopchecking);
    EXPECT_FALSE(g.activeSelf());
    EXPECT_TRUE(h.Aiplayerlist.empty());
}

// The order of the checks settles the mixed cases. Allied deaths at the target lose before enemy
// deaths can win, so 5 each with a target of 5 is a defeat. Once time is out, fewer allied deaths
// win, as with 1 against 3, and a tie loses. A target of 0 sets no limit, so 9 deaths with 10 s
// left decide nothing.
TEST_F(TeammodehandlerTest, TheMatchCheckDecidesByTargetThenTime) {
    enum class End { none, victory, defeat };
    struct Case {
        const char* what;
        int32_t target, allies, enemies;  // allied and enemy deaths
        float left;
        End end;
        const char* log;
        // Enemy deaths over the target, or the bare count when the target is 0.
        const char* enemyText;
    };
    const Case cases[] = {
        {"going on", 5, 2, 4, 30.0f, End::none, "", "4 / 5"},
        {"allies fell", 5, 5, 3, 30.0f, End::defeat, "Exists ...00005 3", "3 / 5"},
        {"enemies fell", 5, 2, 5, 30.0f, End::victory, "Exists ...111112 5", "5 / 5"},
        {"both at the target", 5, 5, 5, 30.0f, End::defeat, "Exists ...00005 5", "5 / 5"},
        {"time, fewer allies down", 5, 1, 3, 0.0f, End::victory, "Exists ...2222221 3", "3 / 5"},
        {"time, a tie", 5, 2, 2, 0.0f, End::defeat, "Exists ...3333333332 2", "2 / 5"},
        {"no target, time left", 0, 9, 1, 10.0f, End::none, "", "1"},
        {"no target, time out", 0, 1, 4, -0.1f, End::victory, "", "4"},
        {"no target, a tie", 0, 3, 3, 0.0f, End::defeat, "", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGame();
        saved::setInt(Teammodehandler::Storeteammodelevel, 1);
        Teammodehandler& h = match(c.target);
        world.stepFrames(1);
        engine::Log::clearCaptured();
        Teammodehandler::Playerteammemberskilled = c.allies;
        Teammodehandler::AIteammemberskilled = c.enemies;
        // The check is called directly, with no frame in between, so the clock cannot tick away
        // from the value set here.
        h.Gametimervalue = c.left;
        h.CheckTeamstats();
        EXPECT_EQ(Teammodehandler::Stopchecking, c.end != End::none);
        EXPECT_EQ(hud().Isshown, c.end != End::none);
        if (c.end != End::none) {
            EXPECT_EQ(hud().Prelevelvictorypage->activeSelf(), c.end == End::victory);
            EXPECT_EQ(hud().Preleveldefeatpage->activeSelf(), c.end == End::defeat);
            EXPECT_TRUE(*c.log == '\0' || engine::Log::contains(c.log)) << c.log;
        }
        EXPECT_EQ(saved::getInt(Teammodehandler::Storeteammodelevel), c.end == End::victory ? 2 : 1);
        EXPECT_EQ(text(hud().TeamAkillscounttext), c.enemyText);
        if (c.end != End::none) {
            // Once decided, a later check changes nothing.
            Teammodehandler::AIteammemberskilled += 10;
            // Had the check still run, the ten extra deaths would turn "5 / 5" into "15 / 5", and
            // a second victory would store level 3.
            h.CheckTeamstats();
            EXPECT_EQ(saved::getInt(Teammodehandler::Storeteammodelevel), c.end == End::victory ? 2 : 1);
            EXPECT_EQ(text(hud().TeamAkillscounttext), c.enemyText);
        }
    }
}

TEST_F(TeammodehandlerTest, TheClockCountsDownHoldsForTheResumePageAndEndsTheMatch) {
    Teammodehandler& h = match(5, 120);
    world.stepFrames(1);
    EXPECT_EQ(text(hud().TimerTxt), "02:00");
    world.stepSeconds(0.6f);  // the rules pop-up opens and freezes the match
    ASSERT_EQ(engine::Time::scale(), 0.0f);
    world.stepSeconds(5.0f);
    EXPECT_EQ(text(hud().TimerTxt), "02:00");
    hud().Closeteamtargetpopup();
    world.stepSeconds(1.0f);
    EXPECT_TRUE(hud().TimerSet->activeSelf());
    // Seconds are rounded up for display: one frame takes 65.2 to about 65.18, which counts as 66
    // and shows 01:06. The same rounding kept 02:00 on show earlier, when less than a second had
    // run.
    h.Gametimervalue = 65.2f;
    world.stepFrames(1);
    EXPECT_EQ(text(hud().TimerTxt), "01:06");
    EXPECT_EQ(h.min, 1);
    EXPECT_EQ(h.sec, 6);
    hud().Isresumepageopened = true;
    const float held = h.Gametimervalue;
    world.stepSeconds(2.0f);
    EXPECT_EQ(h.Gametimervalue, held);
    hud().Isresumepageopened = false;
    // This is less than one frame of 1/60 s, so the first step takes the clock below zero, yet the
    // label stops at 00:00.
    h.Gametimervalue = 0.01f;  // no deaths either side: time runs out on a tie
    world.stepFrames(3);
    EXPECT_EQ(text(hud().TimerTxt), "00:00");
    EXPECT_TRUE(Teammodehandler::Stopchecking);
    EXPECT_TRUE(hud().Preleveldefeatpage->activeSelf());
}

TEST_F(TeammodehandlerTest, NamesAndRespawnPointsAreDrawnFromTheListsOrFallBack) {
    EXPECT_EQ(Teammodehandler::GetRandomname(), "Soldier");  // no handler
    Teammodehandler& h = match(5);
    std::set<std::string> names;
    std::set<float> xs;
    // With even odds, the chance that 60 draws miss one of three entries is below one in a
    // billion. The 99 passed in must not turn up among the results.
    for (int i = 0; i < 60; ++i) {
        names.insert(Teammodehandler::GetRandomname());
        xs.insert(h.Getrandomspawnpositon(engine::Vec3{99.0f}).x);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Viper", "Hawk", "Ghost"}));
    EXPECT_EQ(xs, (std::set<float>{0.0f, 10.0f, 20.0f}));
    h.Allusernames.clear();
    EXPECT_EQ(Teammodehandler::GetRandomname(), "Soldier");
    h.Respawnpositions.clear();
    EXPECT_FALSE(h.hasRespawnpositions());
    // With no points the origin comes back, not the argument, so hasRespawnpositions is what tells
    // an empty list from a point at the origin.
    EXPECT_EQ(h.Getrandomspawnpositon(engine::Vec3{5.0f}), engine::Vec3{0.0f});
}

TEST_F(TeammodehandlerTest, TheFallenPlayerScoresForTheEnemyAndGetsUpAtARespawnPointOrWhereTheyFell) {
    for (const int respawns : {3, 0}) {
        SCOPED_TRACE(respawns);
        resetGame();
        handler({&group("Group", 3, 2)}, {record(5, 120, 3)}, respawns);
        world.stepFrames(1);
        player().transform().setPosition(engine::Vec3{4.0f, 0.0f, 7.0f});
        player().DamagePlayer(1000.0f);
        EXPECT_EQ(Teammodehandler::Playerteammemberskilled, 1);
        EXPECT_EQ(text(hud().TeamBkillscountext), "1 / 5");
        EXPECT_TRUE(hud().Playerrespawntimerset->activeSelf());  // the countdown to the player's return
        EXPECT_EQ(text(hud().Playerrespawntext), "RESET IN 5 SEC");
        // No frame is stepped after the damage: the score, the countdown and the move are all done
        // when DamagePlayer returns.
        const engine::Vec3 at = player().transform().position();
        if (respawns == 0) {
            EXPECT_EQ(at, (engine::Vec3{4.0f, 0.0f, 7.0f}));
        } else {
            // The points differ in x but share z -20, so z proves the move whichever one was
            // drawn.
            EXPECT_FLOAT_EQ(at.z, -20.0f);
        }
    }
}

TEST_F(TeammodehandlerTest, TheEndSwitchesEveryListedAgentOff) {
    Teammodehandler& h = match(1);
    world.stepFrames(2);
    ASSERT_EQ(hud().AllAIagents.size(), 5u);
    // One enemy death meets the target of 1, so the check below ends the match in victory; the
    // three enemy and two allied agents must all be switched off.
    Teammodehandler::AIteammemberskilled = 1;
    h.CheckTeamstats();
    for (const auto& agent : hud().AllAIagents) {
        EXPECT_FALSE(agent->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace game::testing
