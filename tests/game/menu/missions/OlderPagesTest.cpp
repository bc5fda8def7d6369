// The older mission pages in the real menu scene: the root behind MISSIONS, the mission list's locks and scroll
// bar, the armory's prices, cash and arrows, the way back from the armory, and the settings pop-up's mute.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/missions/Missionselectionpage.h"
#include "game/menu/missions/Settingspage.h"
#include "game/menu/missions/Upgradepage.h"
#include "game/state/SavedData.h"
#include "tests/game/menu/missions/MissionsFixture.h"

namespace game {
namespace {

// Drives the older canvas the way a player would: a case writes saved keys or static route fields,
// opens the canvas, presses objects by path, then reads which pages are on. Paths given to on,
// press and label start below "Missions", while object takes the full path. Menupage, Upgradepage
// and UIcontrol hold the player's choices in static fields that carry from page to page, so some
// cases set those directly to reach a state without clicking there. Values that a page reads while
// opening have to be written before it opens.
class OlderPages : public testing::MissionsFixture {};

TEST_F(OlderPages, TheOlderCanvasWaitsBehindMissionsAndNeverPlaysOverTheCurrentMenu) {
    openMenu();
    EXPECT_FALSE(object("Missions").activeSelf());
    EXPECT_TRUE(shown("LevelSelection"));
    EXPECT_FALSE(playing("Missions Audio/Menu Music"));
    // Called directly on the menu's manager, and from here the two canvases swap both visibility
    // and music, which is why the checks below come in pairs.
    UIManager::Obj->ShowMissionsPage();
    settle();
    EXPECT_TRUE(on("Root"));
    EXPECT_FALSE(shown("LevelSelection"));
    EXPECT_FALSE(playing("Menu Manager/Music"));
    EXPECT_TRUE(playing("Missions Audio/Menu Music"));
    // Set by hand so that the clearing done by Back can be seen; otherwise the check after the
    // press would pass on a flag that had never been set.
    Menupage::IsFromChallengespage = true;  // a mission list visited before
    press("Root/Back");
    EXPECT_FALSE(Menupage::IsFromChallengespage) << "the next level starts from the current menu";
    EXPECT_FALSE(object("Missions").activeSelf());
    EXPECT_TRUE(shown("MenuPage"));
    EXPECT_FALSE(playing("Missions Audio/Menu Music"));
    EXPECT_FALSE(playing("Missions Audio/Selection Music"));
}

TEST_F(OlderPages, APageHidesUnderTheFadeForASecondAndTheNextOpensHalfWay) {
    openMissions();
    std::string error;
    // A raw click, because press lets a page change finish before it returns and would run past
    // the fade that this case samples.
    ASSERT_TRUE(ui().pointerAtPath("Missions/Root/Missions", engine::PointerAction::Click, engine::Vec2(0.0f), &error))
        << error;
    // The samples stand on both sides of the two switches. The list comes on between 0.45 and 0.6
    // s, the root and the fade go off between 0.95 and 1.1 s, and in between both pages are on.
    const struct {
        float at;
        bool root, list, fade;
    } timeline[] = {{0.1f, true, false, true}, {0.45f, true, false, true}, {0.6f, true, true, true},
                    {0.95f, true, true, true}, {1.1f, false, true, false}};
    float now = 0.0f;
    for (const auto& t : timeline) {
        // Times in the table count from the click but settle takes a duration, so the difference
        // is stepped: the second row advances 0.45 - 0.1 = 0.35 s.
        settle(t.at - now);
        now = t.at;
        EXPECT_EQ(on("Root"), t.root) << t.at << " s";
        EXPECT_EQ(on("MissionList"), t.list) << t.at << " s";
        EXPECT_EQ(on("Fade"), t.fade) << t.at << " s";
    }
}

TEST_F(OlderPages, OnlyOpenMissionsAreChosenAndTheirNumberCountsFromOne) {
    // The key holds how many missions are open, so 3 opens cards 1 to 3 and card 4 is the first
    // locked one.
    saved::setInt("Totalmissionsunlocked", 3);
    openMissions();
    press("Root/Missions");
    for (int mission = 1; mission <= 4; ++mission) {
        EXPECT_EQ(on(card(mission) + "/Unlock"), mission <= 3) << mission;
        EXPECT_EQ(on(card(mission) + "/Lock"), mission > 3) << mission;
    }
    press(card(4));
    EXPECT_TRUE(on("MissionList")) << "a locked mission only clicks";
    // A locked card must write neither the level number nor the route flag, since both would
    // otherwise leak into the next mission started.
    EXPECT_EQ(UIcontrol::Levelselected, 1);
    EXPECT_FALSE(Menupage::IsFromChallengespage);
    press(card(3));
    EXPECT_FALSE(on("MissionList"));
    EXPECT_TRUE(on("Armory"));
    EXPECT_EQ(UIcontrol::Levelselected, 3);
    EXPECT_TRUE(Menupage::IsFromChallengespage);
}

TEST_F(OlderPages, TheScrollBarStartsAtTheNewestMission) {
    const struct {
        int32_t open;
        // Up to three open missions leave the bar at 0; from four on the expected value is the
        // open count over 35, so 7 open gives 7 / 35 = 0.2 and 21 gives 0.6.
        float bar;
    } cases[] = {{1, 0.0f}, {3, 0.0f}, {4, 4.0f / 35.0f}, {7, 0.2f}, {21, 0.6f}};
    for (const auto& c : cases) {
        // The count changes before the canvas is opened again, as the bar takes its start position
        // when the list opens.
        saved::setInt("Totalmissionsunlocked", c.open);
        openMissions();
        press("Root/Missions");
        const auto* bar = object("Missions/MissionList/Scrollbar").getComponent<engine::Slider>();
        EXPECT_NEAR(bar->value(), c.bar, 1e-5f) << c.open << " open";
        const float x = object("Missions/MissionList/View/Content").getComponent<engine::RectTransform>()
                            ->anchoredPosition.x;
        // Moving the list to the left makes x negative, so x must be below zero exactly in the
        // rows where the bar is above zero.
        EXPECT_EQ(x < 0.0f, c.bar > 0.0f) << c.open << " open: the list moved with its bar";
    }
}

TEST_F(OlderPages, BuyingTakesThePriceOnlyWhenTheCashCoversIt) {
    const struct {
        int32_t cash;
        int32_t gun;
        int32_t cashAfter;
        // Gun 1 costs 500 and gun 2 costs 800. The rows cover cash to spare (800 - 500 = 300), too
        // little (400 stays 400) and the exact price, which buys and leaves 0.
        bool bought;
    } cases[] = {{800, 1, 300, true}, {400, 1, 400, false}, {800, 2, 0, true}, {500, 1, 0, true}};
    for (const auto& c : cases) {
        saved::setInt("Totalcash", c.cash);
        // Back to gun 0 alone, or a gun bought in an earlier row would still be owned and show
        // Play instead of Buy.
        saved::setString("Gunsunlocked", "1");
        Upgradepage::Gunindexvalue = c.gun;
        openMissions();
        press("Root/Armory");
        EXPECT_EQ(label("Armory/Cash/Amount"), std::to_string(c.cash));
        EXPECT_TRUE(on("Armory/Stats/Buy"));
        press("Armory/Stats/Buy");
        EXPECT_EQ(saved::getInt("Totalcash"), c.cashAfter) << c.cash << " for gun " << c.gun;
        EXPECT_EQ(Upgradepage::IsGununlocked(c.gun), c.bought);
        // Play stands for an owned gun, so it must appear after a purchase and stay away after a
        // refusal.
        EXPECT_EQ(on("Armory/Stats/Play"), c.bought);
        EXPECT_EQ(label("Armory/Cash/Amount"), std::to_string(c.cashAfter));
    }
}

TEST_F(OlderPages, TheArrowsStopAtBothEndsAndDimThere) {
    openMissions();
    press("Root/Armory");
    auto alpha = [&](const char* arrow) { return object(std::string("Missions/Armory/") + arrow)
                                              .getComponent<engine::Image>()->color.a; };
    EXPECT_EQ(Upgradepage::Gunindexvalue, 0);
    EXPECT_FLOAT_EQ(alpha("Previous"), 0.5f);
    EXPECT_FLOAT_EQ(alpha("Next"), 1.0f);
    press("Armory/Previous");
    EXPECT_EQ(Upgradepage::Gunindexvalue, 0);
    // Nineteen steps lead from gun 0 to gun 19, so the remaining six calls land on the end and
    // must not move the index.
    for (int i = 0; i < 25; ++i) {
        Upgradepage::Obj->Nextbuttonclicked();
    }
    settle();
    EXPECT_EQ(Upgradepage::Gunindexvalue, 19) << "next on the last priced gun stays on it";
    EXPECT_TRUE(object("Armory Display/Guns/Sniper10").activeSelf());
    EXPECT_FALSE(object("Armory Display/Guns/Assault1").activeSelf());
    EXPECT_FLOAT_EQ(alpha("Next"), 0.5f);
    EXPECT_FLOAT_EQ(alpha("Previous"), 1.0f);
    EXPECT_EQ(label("Armory/Stats/Buy/Price"), "8000");
}

TEST_F(OlderPages, AGunIndexOutOfRangeShowsTheFirstGun) {
    // The highest index reached with the arrows is 19, so 57 names no gun. The page must write 0
    // back to the field, and since gun 0 is owned it offers Play.
    Upgradepage::Gunindexvalue = 57;
    openMissions();
    press("Root/Armory");
    EXPECT_EQ(Upgradepage::Gunindexvalue, 0);
    EXPECT_TRUE(object("Armory Display/Guns/Assault1").activeSelf());
    EXPECT_TRUE(on("Armory/Stats/Play"));
}

TEST_F(OlderPages, BackFromTheArmoryFollowsTheFirstRouteThatMatches) {
    const struct {
        bool missions, daynight, random;
        // Each row leaves the lower-ranked flags on, so it proves the order and not just the
        // match: missions beat day and night, which beats the random match, and with no flag set
        // Back leads to the root.
        const char* opens;
    } cases[] = {{true, true, true, "MissionList"}, {false, true, true, "DayNight"}, {false, false, true, "Modes"},
                 {false, false, false, "Root"}};
    for (const auto& c : cases) {
        Menupage::IsFromChallengespage = Menupage::IsFromDayNightmodepage = Menupage::IsMultiplayer = false;
        openMissions();
        press("Root/Armory");
        // Set once the armory is up, so that Back reads exactly these values and no page on the
        // way in can change them.
        Menupage::IsFromChallengespage = c.missions;
        Menupage::IsFromDayNightmodepage = c.daynight;
        Menupage::IsMultiplayer = c.random;
        press("Armory/Back");
        // All four pages are checked, so a route that opened a second page as well would fail.
        for (const char* page : {"MissionList", "DayNight", "Modes", "Root"}) {
            EXPECT_EQ(on(page), std::string(page) == c.opens) << page << " after back to " << c.opens;
        }
        EXPECT_FALSE(on("Armory"));
    }
}

TEST_F(OlderPages, TheModePageClearsTheRouteAndTheDayNightChoiceSetsIt) {
    openMissions();
    Menupage::IsFromChallengespage = true;
    press("Root/Modes");
    EXPECT_FALSE(Menupage::IsFromChallengespage);
    press("Modes/DayNight");
    // One button sets both the time and the route. The opposite button is pressed later, which
    // shows that the flags are cleared as well as set.
    press("DayNight/Nightmodetwoway");
    EXPECT_TRUE(on("Armory"));
    EXPECT_TRUE(Menupage::Nightmode);
    EXPECT_TRUE(Menupage::Checkistwoway);
    EXPECT_TRUE(Menupage::IsFromDayNightmodepage);
    press("Armory/Back");
    EXPECT_TRUE(on("DayNight"));
    press("DayNight/Daymodeoneway");
    EXPECT_FALSE(Menupage::Nightmode);
    EXPECT_FALSE(Menupage::Checkistwoway);
}

TEST_F(OlderPages, ARandomMatchDrawsItsTimeAndRouteAndGoesToTheArmory) {
    int nights = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        // Seeded before the canvas opens, so the draws and the number of nights are the same on
        // every run of the test.
        engine::Random::seed(static_cast<uint32_t>(seed));
        openMissions();
        press("Root/Modes");
        press("Modes/RandomMatch");
        EXPECT_TRUE(Menupage::IsMultiplayer);
        EXPECT_TRUE(on("Armory"));
        nights += Menupage::Nightmode ? 1 : 0;
    }
    // Draws 41 to 99 give night, 59 values of 99, so twelve seeds should hold both kinds. The
    // bounds catch a draw stuck on one side.
    EXPECT_GT(nights, 0);
    EXPECT_LT(nights, 12) << "night comes with a draw above 40 of 1 to 99, not always";
}

TEST_F(OlderPages, TheSettingsPopUpMutesForTheRunAndOffersTheOtherState) {
    openMissions();
    press("Root/Settings");
    EXPECT_TRUE(on("Settings"));
    // The pop-up shows the button for the state that can be switched to, so Soundoff is visible
    // while the sound is on.
    EXPECT_TRUE(on("Settings/Panel/Soundoff"));
    EXPECT_FALSE(on("Settings/Panel/Soundon"));
    press("Settings/Panel/Soundoff");
    EXPECT_TRUE(Settingspage::IsMute);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(on("Settings/Panel/Soundon"));
    EXPECT_FALSE(on("Settings/Panel/Soundoff"));
    // Muting lives in the static field and the listener's volume; no key is written, so it does
    // not reach the next start.
    EXPECT_FALSE(saved::hasKey("IsMute"));
    press("Settings/Panel/Soundon");
    EXPECT_FALSE(Settingspage::IsMute);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    press("Settings/Panel/Close");
    EXPECT_FALSE(on("Settings"));
    EXPECT_TRUE(on("Root")) << "the pop-up closes over the page it opened on";
}

TEST_F(OlderPages, BackFromAMissionTheMenuReopensTheMissionList) {
    // Both flags are set before the menu opens because they decide which page it opens on. With
    // Isstarted unset, as in the next case, the route flag alone leaves the current menu on level
    // selection.
    Menupage::Isstarted = true;
    Menupage::IsFromChallengespage = true;
    openMenu();
    settle();
    EXPECT_TRUE(on("MissionList"));
    EXPECT_FALSE(shown("LevelSelection"));
    EXPECT_FALSE(playing("Menu Manager/Music"));
    EXPECT_TRUE(playing("Missions Audio/Selection Music"));
}

TEST_F(OlderPages, ALevelFromTheCurrentGunShopLeavesTheOlderRoute) {
    Menupage::IsFromChallengespage = true;
    Menupage::Missionmode = true;
    openMenu();  // first run of the menu: the current menu opens on level selection
    EXPECT_TRUE(shown("LevelSelection"));
    click("LevelSelection/Row/Group 0/Level 1");
    click("UpgradePage/MenuSet/Stats/PlayBtn");
    // Frames for the play press to run its course before the flags are read. A route flag left set
    // would send the player back to the older mission list afterwards.
    world.stepFrames(120);
    EXPECT_FALSE(Menupage::IsFromChallengespage);
    EXPECT_FALSE(Menupage::Missionmode);
}

}  // namespace
}  // namespace game
