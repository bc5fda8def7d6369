// The HUD's first frame for each mode on the yard, the briefing and help pages, the bonus-level timer, the team
// battle's rules pop-up and respawn countdown, the sniper help and the wave message.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "game/menu/Upgradepage.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/hud/HudFixture.h"

namespace game {
namespace {

// Loading, clicking and reading texts come from the shared fixture; this class adds only a look at
// the HUD's ambience source, which the career briefing starts and free world leaves silent.
class HudSetup : public testing::HudFixture {
protected:
    bool ambiencePlaying() { return hud().Ambiencesource->isPlaying(); }
};

TEST_F(HudSetup, FreeWorldStopsAfterShowingItsOwnTargetPage) {
    UIcontrol::isFreeWorldMode = true;
    LevelselectionPage::CurrentLevel = 3;
    withAdverts();
    loadYard();
    world.stepSeconds(1.5f);
    EXPECT_TRUE(shown("FreeWorldTargetPage"));
    EXPECT_TRUE(saved::hasKey("TotalRewards"));
    EXPECT_EQ(textOf("TargetSet/Targettext"), "0 / 0") << "the counter as authored: never filled";
    // The target changes only after the first wait, so a counter fill still pending or repeated
    // would show up as "0 / 9". The unchanged "0 / 0" after another 1.5 s rules that out.
    UIcontrol::Leveltarget = 9;
    world.stepSeconds(1.5f);
    EXPECT_EQ(textOf("TargetSet/Targettext"), "0 / 0");
    EXPECT_FALSE(shown("Targetpage"));
    EXPECT_FALSE(ambiencePlaying());
    // The career test makes the same withAdverts call and does find this log entry, so its absence
    // here belongs to free world mode.
    EXPECT_FALSE(engine::Log::contains("RunActions"));
}

TEST_F(HudSetup, TheCareerBriefingOpensHalfASecondInAndHoldsTheLevel) {
    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 2;
    StoreManager::LEVELS_UNLOCK = "LEVELSUNLOCK_Forest";
    // The saved value 6 differs from the selected level 2 on purpose: the number in the advert log
    // line can then have come only from the saved progress.
    saved::setInt("LEVELSUNLOCK_Forest", 6);
    withAdverts();
    loadYard();
    EXPECT_TRUE(ambiencePlaying());
    EXPECT_FALSE(hud().Sniperscope->enabled());
    EXPECT_TRUE(shown("TargetSet"));
    EXPECT_TRUE(engine::Log::contains("RunActions pageType=InGame Currentlevelnumber6"))
        << "the advert choice goes by the furthest level reached";
    // Set after the load, so the "0 / 7" read below shows that the counter takes the target when
    // it is filled, not when the scene loads.
    UIcontrol::Leveltarget = 7;
    // The two steps bracket the half second: the page must still be closed after 25 frames and
    // open by frame 35, which leaves room for a frame of rounding on either side.
    world.stepFrames(25);
    EXPECT_FALSE(shown("Targetpage"));
    world.stepFrames(10);
    EXPECT_TRUE(shown("Targetpage"));
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    EXPECT_EQ(textOf("TargetSet/Targettext"), "0 / 7");
    click("Targetpage/Panel/Start");
    EXPECT_FALSE(shown("Targetpage"));
    EXPECT_EQ(engine::Time::scale(), 1.0f);
}

TEST_F(HudSetup, TheFirstLevelFillsTheCounterAtOnceOnlyWithoutTheHelpKey) {
    struct Case {
        bool helpSeen;
        std::string counterAtFirstFrame;
    };
    // The case without the key has to run first. Once "Help" is stored nothing in the loop removes
    // it, so in the reverse order both rounds would run with the key present.
    for (const Case& c : {Case{false, "0 / 3"}, Case{true, "0 / 0"}}) {
        SCOPED_TRACE(c.helpSeen);
        if (c.helpSeen) {
            saved::setInt("Help", 1);
        }
        UIcontrol::isCareerMode = true;
        LevelselectionPage::CurrentLevel = 1;
        // The load and the first frame are separate steps here, because the target has to be in
        // place between them for the first frame to read it.
        loadScene(RIDGESHOT_CONTENT_DIR "/scenes/PlayerTest.json");
        UIcontrol::Leveltarget = 3;  // the level's population counts the target before the HUD's first frame
        world.stepFrames(1);
        EXPECT_EQ(textOf("TargetSet/Targettext"), c.counterAtFirstFrame);
        world.stepSeconds(1.1f);
        EXPECT_EQ(textOf("TargetSet/Targettext"), "0 / 3") << "the counter fills 1 s in either way";
        EXPECT_FALSE(shown("Targetpage")) << "no briefing on the first level";
    }
}

TEST_F(HudSetup, TheBonusTimerShowsOnlyOnAnUnlockedBonusLevel) {
    struct Case {
        int32_t level;
        const char* key;
        int32_t value;
        bool bonus;
    };
    // Level 100 goes with BonusLevel_3 and level 200 with BonusLevel_7. The last two cases show
    // that neither half is enough alone: level 200 ignores the other bonus level's key, and
    // ordinary level 3 shows no timer although BonusLevel_3 is set.
    for (const Case& c : {Case{100, "BonusLevel_3", 1, true}, Case{100, "BonusLevel_3", 0, false},
                          Case{200, "BonusLevel_7", 1, true}, Case{200, "BonusLevel_3", 1, false},
                          Case{3, "BonusLevel_3", 1, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.key);
        // Both keys are cleared before the case's own is written. Otherwise the third case would
        // leave BonusLevel_7 at 1, and the fourth, level 200 with only BonusLevel_3 meant to be
        // set, would show the timer.
        saved::setInt("BonusLevel_3", 0);
        saved::setInt("BonusLevel_7", 0);
        saved::setInt(c.key, c.value);
        LevelselectionPage::CurrentLevel = c.level;
        loadYard();
        EXPECT_EQ(shown("BonusCoinSet"), c.bonus);
        EXPECT_EQ(shown("TimerSet"), c.bonus);
        EXPECT_EQ(shown("TargetSet"), !c.bonus);
    }
}

TEST_F(HudSetup, ARifleWithoutItsOwnScopeGetsTheFirst) {
    Upgradepage::Gunindexvalue = 42;
    loadYard();
    EXPECT_TRUE(engine::Log::contains("no scope for rifle 42; the first scope is shown"));
    EXPECT_EQ(hud().Sniperscope->sprite, hud().Allsniperscopes.front());
}

TEST_F(HudSetup, ClosingTheHelpPageReopensTheBriefing) {
    loadYard();
    hud().ShowHelpPage();
    EXPECT_TRUE(shown("HelpPage"));
    click("HelpPage/Panel/Close");
    EXPECT_FALSE(shown("HelpPage"));
    // 31 frames fall inside the 25 to 35 frame window in which the career briefing opens.
    world.stepFrames(31);
    EXPECT_TRUE(shown("Targetpage"));
}

TEST_F(HudSetup, TheTeamRulesPopUpFreezesTheMatchUntilClosed) {
    struct Case {
        int32_t target;
        bool unlimited;
    };
    // Zero and negative targets both mean a match without a kill limit, so both must show the
    // unlimited label in place of the target text.
    for (const Case& c : {Case{12, false}, Case{0, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.target);
        Menupage::IsSolomode = false;
        Teammodehandler::Teamtargetvalue = c.target;
        loadYard();
        // Closed after 29 frames and open after 31 is a tight bracket around the delay. The second
        // check is an ASSERT because the panel lookups and the click below make sense only with
        // the pop-up open.
        world.stepFrames(29);
        EXPECT_FALSE(shown("Teamtargetpopup"));
        world.stepFrames(2);
        ASSERT_TRUE(shown("Teamtargetpopup"));
        EXPECT_EQ(engine::Time::scale(), 0.0f);
        EXPECT_EQ(shown("Teamtargetpopup/Panel/Unlimited"), c.unlimited);
        EXPECT_EQ(shown("Teamtargetpopup/Panel/Target"), !c.unlimited);
        if (!c.unlimited) {
            EXPECT_EQ(textOf("Teamtargetpopup/Panel/Target"), "TEAM WITH 12 KILLS WIN");
        }
        click("Teamtargetpopup/Panel/Play");
        EXPECT_FALSE(shown("Teamtargetpopup"));
        EXPECT_EQ(engine::Time::scale(), 1.0f);
    }
}

TEST_F(HudSetup, TheRespawnCountdownRunsFiveSecondsThenGivesTheControlsBack) {
    struct Case {
        bool matchOver;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.matchOver);
        loadYard();
        // The controls are switched off beforehand, so finding them shown at the end proves that
        // the countdown turned them on. When the match is over they must stay off and the timer
        // set must stay up.
        hud().Maincontrolstats(false);
        Teammodehandler::Stopchecking = c.matchOver;
        ASSERT_TRUE(hud().callOperation("Playerrespawn"));
        const char* texts[] = {"RESET IN 5 SEC", "RESET IN 4 SEC", "RESET IN 3 SEC", "RESET IN 2 SEC",
                               "RESET IN 1 SEC"};
        for (int second = 0; second < 5; ++second) {
            SCOPED_TRACE(second);
            EXPECT_TRUE(shown("Playerrespawntimerset"));
            EXPECT_EQ(textOf("Playerrespawntimerset/Text"), texts[second]);
            // The ring loses a fifth each second: 1.0 at second 0, 0.4 at second 3. The tolerance
            // absorbs the float error of the repeated 0.2 steps.
            EXPECT_NEAR(hud().Playerrespawnimg->fillAmount, 1.0f - 0.2f * static_cast<float>(second), 1e-5f);
            EXPECT_FALSE(shown("Controls"));
            world.stepSeconds(1.0f);
        }
        // The loop has used up the five seconds; two more frames let the countdown reach its
        // closing step.
        world.stepFrames(2);
        EXPECT_EQ(hud().Playerrespawnimg->fillAmount, 0.0f);
        EXPECT_EQ(shown("Playerrespawntimerset"), c.matchOver);
        EXPECT_EQ(shown("Controls"), !c.matchOver);
    }
}

TEST_F(HudSetup, TheSniperHelpPulsesTheRifleButtonForSevenSeconds) {
    loadYard();
    hud().ShowSniperHelp();
    EXPECT_TRUE(shown("SniperHelp"));
    world.stepSeconds(0.5f);
    EXPECT_NEAR(object("HUD/Controls/ChangeGun").transform().localScale().x, 1.1f, 0.02f);
    world.stepSeconds(7.0f);
    EXPECT_FALSE(shown("SniperHelp"));
    // The help is already hidden at 7.5 s, but the button may still be partway through a pulse.
    // The extra 0.6 s lets it settle, so its scale can be compared with exactly 1.
    world.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(object("HUD/Controls/ChangeGun").transform().localScale().x, 1.0f);
}

TEST_F(HudSetup, TheWaveMessageShowsAndPutsItselfAway) {
    loadYard();
    hud().ShowWaveCompleteMessage();
    EXPECT_TRUE(shown("WaveMessageBar"));
    EXPECT_EQ(textOf("WaveMessageBar/Text"), "Next Wave...");
    world.stepSeconds(2.2f);
    EXPECT_FALSE(shown("WaveMessageBar"));
}

}  // namespace
}  // namespace game
