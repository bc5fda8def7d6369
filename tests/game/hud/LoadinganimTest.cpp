// The loading screen: the real progress as bar and percent, starting the load when shown, the ways a load can
// go wrong (all back to the menu, never a bar stuck for ever), the facts and the team battle panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/team/Teamodedetails.h"
#include "game/hud/Loadinganim.h"
#include "game/menu/Menupage.h"
#include "game/state/SavedData.h"
#include "tests/game/hud/LoadingFixture.h"

namespace game {
namespace {

// A load whose progress the test sets.
class HeldLoad : public engine::SceneLoad {
public:
    // Written by the test between frames. The answers below stay fixed, so even at 1.0 the load is
    // neither finished, failed nor dropped, and the screen has no reason to leave for another
    // scene.
    float at = 0.0f;
    float progress() const override { return at; }
    bool isDone() const override { return false; }
    const engine::ContentError* error() const override { return nullptr; }
    bool dropped() const override { return false; }
};

class LoadingScreen : public testing::LoadingFixture {};

// Puts a load of its own into the screen in place of a real one, so each progress value can be
// held for a frame and compared with what the bar and the text show.
TEST_F(LoadingScreen, TheBarShowsTheLoadsProgressFromTenToAHundredPercent) {
    Loadinganim& screen = makePanel();
    screen.gameObject().setActive(true);  // an empty Levelname: shown, nothing loads
    ASSERT_EQ(screen.async, nullptr);
    auto held = std::make_shared<HeldLoad>();
    screen.async = held;
    struct Row {
        float progress;
        float fill;
        const char* text;
    };
    // The expected fill is the progress plus 0.1, held at 1 from 0.9 upwards, and the percent is
    // cut down, not rounded: 0.899 gives a fill of 0.999 and shows 99%, not 100%.
    const Row rows[] = {{0.0f, 0.1f, "10%"}, {0.3f, 0.4f, "40%"}, {0.55f, 0.65f, "65%"}, {0.899f, 0.999f, "99%"},
                        {0.9f, 1.0f, "100%"}, {0.95f, 1.0f, "100%"}, {1.0f, 1.0f, "100%"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.progress);
        held->at = row.progress;
        // The screen picks up the new progress as a frame runs; the checks would otherwise see the
        // previous row.
        world.stepFrames(1);
        EXPECT_NEAR(screen.ProgressBarSlider->fillAmount, row.fill, 1e-5f);
        EXPECT_EQ(screen.Loadingnumbertext->text, row.text);
    }
    screen.async.reset();
}

TEST_F(LoadingScreen, ShowingTheScreenLoadsLevelnameInTheBackground) {
    Loadinganim& screen = makePanel();
    // Set before the screen is activated, because activation is what reads it and starts the load.
    Loadinganim::Levelname = "SnowScene_Final";
    screen.gameObject().setActive(true);
    EXPECT_EQ(Loadinganim::Obj.get(), &screen);
    ASSERT_NE(screen.async, nullptr) << "the load starts as the screen shows";
    EXPECT_EQ(screen.ProgressBarSlider->fillAmount, 0.0f) << "the bar starts empty until the first frame";
    EXPECT_EQ(scenes->activeSceneName(), "Launch") << "the old scene stays while the new one loads";
    std::vector<int> percents;
    // A second owner of the load. The screen is destroyed with the old scene, so the loop and the
    // checks after it must not reach the load through `screen`.
    const auto load = screen.async;
    // The map is read on a worker thread: give it as long as a slow, loaded machine needs (a sanitizer build on
    // two busy cores takes seconds), bounded by the clock rather than by a count of frames.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!load->isDone() && std::chrono::steady_clock::now() < giveUp) {
        world.stepFrames(1);
        // The step above may have swapped the scene and taken the screen with it, so the reference
        // is tested again after every frame before its text is read.
        if (Loadinganim::Obj) {
            const std::string& text = Loadinganim::Obj->Loadingnumbertext->text;
            // std::stoi stops at the percent sign, so "40%" is stored as 40.
            percents.push_back(std::stoi(text));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(load->error(), nullptr);
    EXPECT_EQ(scenes->activeSceneName(), "SnowScene_Final");
    ASSERT_FALSE(percents.empty());
    // A load at 0 progress already shows 10%, so a lower figure would mean the text and the
    // progress disagree.
    EXPECT_GE(*std::min_element(percents.begin(), percents.end()), 10);
    EXPECT_LE(*std::max_element(percents.begin(), percents.end()), 100);
    // Equal neighbours count as sorted: the percent may stand still between frames but not fall.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    world.stepFrames(1);
    EXPECT_FALSE(Loadinganim::Obj) << "the screen went with the scene it was in";
}

TEST_F(LoadingScreen, AnEmptyLevelnameShowsTheScreenAndLoadsNothing) {
    Loadinganim& screen = makePanel();
    Loadinganim::Levelname.clear();
    screen.gameObject().setActive(true);
    // Asks for the load directly as well, so an empty name is tried both by showing the screen and
    // by an explicit start.
    screen.StarLoading();
    world.stepFrames(30);
    EXPECT_EQ(screen.async, nullptr);
    EXPECT_EQ(scenes->activeSceneName(), "Launch");
    EXPECT_TRUE(screen.gameObject().activeSelf());
}

TEST_F(LoadingScreen, AFailedLoadGoesBackToTheMenu) {
    // The two targets differ in form: one is a bare scene name, the other a path to a JSON file.
    // Both have to end in the menu.
    const std::string badFile = std::string(RIDGESHOT_FIXTURES_DIR) + "/scenes/no-such-scene.json";
    for (const std::string& target : {std::string("NoSuchScene"), badFile}) {
        SCOPED_TRACE(target);
        // The round before ended in the menu, which took its screen along, so each target starts
        // from the launch scene with a new panel.
        ASSERT_TRUE(scenes->loadScene("Launch"));
        world.stepFrames(1);
        // Without this the second target would pass on the message logged for the first.
        engine::Log::clearCaptured();
        Loadinganim& screen = makePanel();
        Loadinganim::Levelname = target;
        screen.gameObject().setActive(true);
        ASSERT_TRUE(stepUntilScene("Menu", 200)) << "stuck on " << scenes->activeSceneName();
        EXPECT_EQ(Loadinganim::Levelname, "Menu");
        EXPECT_TRUE(engine::Log::contains("back to the menu"));
    }
}

TEST_F(LoadingScreen, AStartWhileLoadingKeepsTheLoadInProgress) {
    Loadinganim& screen = makePanel();
    Loadinganim::Levelname = "NIGHT_SCENE1";
    screen.gameObject().setActive(true);
    // Kept so that the pointer can be compared after the second start: the same object means the
    // load was neither restarted nor replaced.
    const auto first = screen.async;
    ASSERT_NE(first, nullptr);
    // A different name from the one loading, so that a start which did take effect would show as
    // another scene.
    Loadinganim::Levelname = "SnowScene_Final";
    screen.StarLoading();
    EXPECT_EQ(screen.async, first) << "nothing cancels the first load";
    EXPECT_TRUE(engine::Log::contains("already loading"));
    ASSERT_TRUE(stepUntilScene("NIGHT_SCENE1"));
    // More frames after the arrival, in which a queued second load would have the time to take
    // over.
    for (int i = 0; i < 30; ++i) {
        world.stepFrames(1);
    }
    EXPECT_EQ(scenes->activeSceneName(), "NIGHT_SCENE1") << "no second scene follows";
}

TEST_F(LoadingScreen, WithNoLoadingScreenToShowAStartGoesToTheMenu) {
    ASSERT_FALSE(Loadinganim::Obj);
    Loadinganim::Levelname = "NIGHT_SCENE1";
    // The test steps no frame between this call and the checks, so the menu has to be loaded
    // within the call itself.
    Loadinganim::StarLoadingOnObj();
    EXPECT_EQ(scenes->activeSceneName(), "Menu");
    EXPECT_EQ(Loadinganim::Levelname, "Menu");
    EXPECT_TRUE(engine::Log::contains("no loading screen"));

    // A screen that was shown once and hidden again is no better: it runs no frames to show or settle a load.
    ASSERT_TRUE(scenes->loadScene("Launch"));
    Loadinganim& screen = makePanel();
    // The first half left "Menu" in Levelname, and showing the screen with that name would start a
    // load.
    Loadinganim::Levelname.clear();  // shown without a load
    screen.gameObject().setActive(true);
    screen.gameObject().setActive(false);
    // Hiding the screen does not clear Obj, so a set Obj is no proof that a screen can run a load;
    // the start has to look at whether it is active.
    ASSERT_EQ(Loadinganim::Obj.get(), &screen);
    // A Ref turns empty when its object is destroyed, whereas `screen` must not be touched once
    // the menu has replaced the scene.
    const engine::Ref<Loadinganim> hidden(&screen);
    Loadinganim::Levelname = "SnowScene_Final";
    Loadinganim::StarLoadingOnObj();
    EXPECT_EQ(scenes->activeSceneName(), "Menu");
    EXPECT_FALSE(hidden) << "it went with the scene it was in";
    EXPECT_TRUE(engine::Log::contains("the loading screen is hidden"));
    for (int i = 0; i < 30; ++i) {
        world.stepFrames(1);
    }
    EXPECT_EQ(scenes->activeSceneName(), "Menu") << "no load of the level was started behind the menu";
}

// Shows and hides one screen repeatedly, as a fact is drawn on each showing, and collects the
// distinct texts.
TEST_F(LoadingScreen, ShowsOneOfTheSevenFacts) {
    Loadinganim& screen = makePanel();
    ASSERT_EQ(screen.facts.size(), 7u);
    EXPECT_EQ(screen.facts.front(), "Around one out of every five guns in the world is an AK-47");
    EXPECT_EQ(screen.facts.back(), "Desert Eagle Mark XIX Pistol can easily kill a person with just one shot,");
    std::vector<std::string> seen;
    // With even, independent draws the chance that some fact is missing after 60 showings is about
    // 7 × (6/7)^60, below 0.1 %.
    for (int i = 0; i < 60; ++i) {
        screen.gameObject().setActive(true);
        const std::string& shown = screen.FactText->text;
        EXPECT_NE(std::find(screen.facts.begin(), screen.facts.end(), shown), screen.facts.end()) << shown;
        if (std::find(seen.begin(), seen.end(), shown) == seen.end()) {
            seen.push_back(shown);
        }
        screen.gameObject().setActive(false);
    }
    EXPECT_EQ(seen.size(), 7u) << "drawn from all seven";
}

// The panel is filled in when the screen is shown, so every case stores its level first, then
// activates the screen and hides it again for the next one.
TEST_F(LoadingScreen, TheTeamPanelShowsTheStoredTeamLevel) {
    const auto& table = teamlevels::records();
    ASSERT_EQ(table.size(), 25u);
    struct Case {
        const char* name;
        int32_t stored;
        int32_t level;
    };
    // A stored level is held within 1 to 25: 0 and -4 both give level 1, and 30 gives 25.
    const Case cases[] = {{"never played", 0, 1}, {"below the first", -4, 1}, {"level 3", 3, 3},
                          {"a level with no kill target", 5, 5}, {"the last", 25, 25}, {"past the last", 30, 25}};
    Menupage::IsSolomode = false;
    Loadinganim& screen = makePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved::setInt(Teammodehandler::Storeteammodelevel, c.stored);
        screen.gameObject().setActive(true);
        EXPECT_EQ(screen.Teammodelevelnumber, c.level);
        // Levels count from 1 and the table from 0, so level 5 is table[4].
        const Teamodedetails& record = table[static_cast<size_t>(c.level - 1)];
        EXPECT_TRUE(screen.Teammodeset->activeSelf());
        // A target below 1 stands for a level without a kill goal, which has a sentence of its own
        // instead of a number.
        EXPECT_EQ(screen.Teamtarget->text, record.Teamtarget < 1
                                               ? std::string("TAKE DOWN ENEMIES AS MUCH AS POSSIBLE")
                                               : "TEAM WITH " + std::to_string(record.Teamtarget) + " KILLS WIN");
        // The record holds the size of one team and the text counts both: 3 gives " UP TO 6
        // PLAYERS". The leading space belongs to the text.
        EXPECT_EQ(screen.Teamcapacity->text, " UP TO " + std::to_string(2 * record.Maxnumberofplayers) + " PLAYERS");
        // Seconds become whole minutes by integer division, so 120 gives 2 and a remainder is
        // dropped.
        EXPECT_EQ(screen.Teamleveltimer->text, std::to_string(record.Timervalue / 60) + " MINUTES TIME LEFT");
        EXPECT_FALSE(screen.Themebgimg->sprite.empty());
        EXPECT_FALSE(screen.Factoryimg->sprite.empty());
        screen.gameObject().setActive(false);
    }
    // If the table gave level 5 a target, the case above would no longer reach the sentence
    // without a number.
    EXPECT_EQ(table[4].Teamtarget, 0) << "the table keeps a time-only level for the case above";

    Menupage::IsSolomode = true;
    screen.gameObject().setActive(true);
    EXPECT_FALSE(screen.Teammodeset->activeSelf()) << "solo play hides the panel";
}

// The lists are set before the first showing and have to be used as they are; topped up from the
// table, they would hold data for level 4 again.
TEST_F(LoadingScreen, TeamListsTooShortForTheLevelLeaveThePanelBlank) {
    Menupage::IsSolomode = false;
    saved::setInt(Teammodehandler::Storeteammodelevel, 4);
    Loadinganim& screen = makePanel();
    // Level 4 reads index 3, which is past the end of these three targets. The other two lists do
    // reach it, yet all three texts stay empty: one short list is enough to blank the panel.
    screen.TotalteamtargetNew = {5, 6, 7};
    screen.TotalteamcapacityNew = {3, 3, 3, 3};
    screen.TotaltimeNew = {120, 120, 120, 120};
    screen.gameObject().setActive(true);
    EXPECT_EQ(screen.Teamtarget->text, "");
    EXPECT_EQ(screen.Teamcapacity->text, "");
    EXPECT_EQ(screen.Teamleveltimer->text, "");
    EXPECT_TRUE(engine::Log::contains("no team battle data for level 4"));
}

TEST_F(LoadingScreen, CheckDetailsAppendsTheTablesColumns) {
    Loadinganim& screen = makePanel();
    const auto& table = teamlevels::records();
    // makePanel() hides the panel under an inactive page, so its creation step waits for the first
    // activation, and the lists are still empty here.
    EXPECT_TRUE(screen.TotaltimeNew.empty()) << "a screen never shown has not been created yet";
    screen.gameObject().setActive(true);
    ASSERT_EQ(screen.TotaltimeNew.size(), table.size()) << "filled from the table on creation";
    // Called again by hand on lists that are already full, which takes them from 25 entries to 50.
    screen.CheckDetails();
    ASSERT_EQ(screen.TotalteamtargetNew.size(), 2 * table.size()) << "appends, as the lists may hold entries";
    for (size_t i = 0; i < table.size(); ++i) {
        // The offset looks at the second half, the entries the extra call added: i = 0 compares
        // index 25 with the table's first record.
        EXPECT_EQ(screen.TotalteamtargetNew[table.size() + i], table[i].Teamtarget);
        EXPECT_EQ(screen.TotalteamcapacityNew[table.size() + i], table[i].Maxnumberofplayers);
        EXPECT_EQ(screen.TotaltimeNew[table.size() + i], table[i].Timervalue);
    }
}

TEST_F(LoadingScreen, EveryLoadingScreenInTheBuildIsAuthoredHidden) {
    size_t screens = 0;
    Loadinganim::Levelname = "Menu";  // as on the way back from a level: a shown screen would load it again
    for (int i = 0; i < scenes->sceneCountInBuild(); ++i) {
        SCOPED_TRACE(scenes->sceneNameAt(i));
        ASSERT_TRUE(scenes->loadScene(i));
        // A screen authored visible would start its load by now, which the check on `async` would
        // catch.
        world.stepFrames(1);
        for (const auto& root : world.roots()) {
            // The `true` takes in inactive objects; without it the hidden screens this test looks
            // for would be passed over.
            for (const Loadinganim* screen : root->getComponentsInChildren<Loadinganim>(true)) {
                ++screens;
                // Asks about the whole chain of parents, so a panel whose own flag is on still
                // counts as hidden when its page is off.
                EXPECT_FALSE(screen->gameObject().activeInHierarchy()) << screen->gameObject().path();
                EXPECT_EQ(screen->async, nullptr) << screen->gameObject().path();
            }
        }
    }
    // Keeps the test from passing on nothing: with no screen found, the checks in the loop would
    // not have run.
    EXPECT_GT(screens, 0u) << "the menu has its loading page";
}

}  // namespace
}  // namespace game
