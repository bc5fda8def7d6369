// The menu's page manager in the real menu scene: where the menu opens, the one-mode rule on the way in, the
// saved settings it reads (clamped), settings' way back, the title page's entry and the menu music.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/render/Render.h"
#include "engine/tween/Tweens.h"
#include "game/hud/InGameUIManager.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/UIManager.h"
#include "game/menu/UiMoves.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

// Loads the real menu scene through openMenu and then moves between its pages by clicks, keys or
// direct calls on UIManager::Obj, checking which pages show. Static flags and saved settings have
// to be in place before openMenu, since the menu acts on them as it opens. PrevPage links the
// pages: it records the one last shown, and SettingsPageBack uses it to choose where to return.
// Frames are stepped after a page change wherever a test depends on finished movement or handled
// keys.
class UIManagerTest : public MenuFixture {};

TEST_F(UIManagerTest, BothWaysInLandOnCareerLevelSelectionWithNoOtherModeLeft) {
    for (const bool fromLevel : {true, false}) {
        SCOPED_TRACE(fromLevel);
        InGameUIManager::isFromIngame = fromLevel;
        // The flags start as the opposite of what is expected, so a menu that left them alone
        // would fail. They are static and keep the last pass's result, so they are set again for
        // each pass.
        UIcontrol::isCareerMode = false;
        UIcontrol::isChallengeMode = true;
        UIcontrol::isFreeWorldMode = true;
        openMenu();
        EXPECT_TRUE(shown("LevelSelection"));
        EXPECT_FALSE(shown("MenuPage"));
        EXPECT_FALSE(shown("GameModePage"));
        EXPECT_TRUE(UIcontrol::isCareerMode);
        EXPECT_FALSE(UIcontrol::isChallengeMode);
        EXPECT_FALSE(UIcontrol::isFreeWorldMode);
        // The flag is used up on the way in, so a later menu load does not count as another return
        // from a level.
        EXPECT_FALSE(InGameUIManager::isFromIngame);
        EXPECT_EQ(UIManager::Obj->PrevPage, "LevelSelection");
    }
}

TEST_F(UIManagerTest, SavedVolumeAndQualityAreReadWithinTheirRanges) {
    struct Case {
        bool hasVolume;
        float volume, heard;
        bool hasQuality;
        int quality, engineLevel;
    };
    // The saved qualities 0, 1 and 2 become engine levels 1, 3 and 5, after clamping: 7 counts as
    // 2 and gives 5, and -2 counts as 0 and gives 1. A saved volume of 0 is real silence, while no
    // saved volume at all means 1.0.
    for (const Case& c : {Case{false, 0, 1.0f, false, 0, 5}, Case{true, 0.35f, 0.35f, true, 0, 1},
                          Case{true, 3.0f, 1.0f, true, 1, 3}, Case{true, -1.0f, 0.0f, true, 7, 5},
                          Case{true, 0.0f, 0.0f, true, -2, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.volume << " / " << c.quality);
        // A new store for each case makes the two "has" fields mean what they say, as a key
        // written by the previous case would otherwise still be there.
        prefs = engine::Prefs::inMemory();
        engine::Prefs::setCurrent(prefs.get());
        if (c.hasVolume) {
            prefs->setFloat("soundVolume", c.volume);
        }
        if (c.hasQuality) {
            prefs->setInt("QualitySettings", c.quality);
        }
        openMenu();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.heard);
        EXPECT_EQ(engine::RenderSettings::current(world)->qualityLevel, c.engineLevel);
    }
}

TEST_F(UIManagerTest, CreationWritesOnlyMissingSettings) {
    openMenu();
    EXPECT_EQ(prefs->getInt("Sensitivityvalue", -1), 0);
    EXPECT_EQ(prefs->getString("ResumeAlways"), "false");
    prefs->setInt("Sensitivityvalue", 6);
    prefs->setString("ResumeAlways", "true");
    // The second load uses the same store, so the menu meets keys that already exist and must
    // leave 6 and "true" as they are.
    openMenu();
    EXPECT_EQ(prefs->getInt("Sensitivityvalue"), 6);
    EXPECT_EQ(prefs->getString("ResumeAlways"), "true");
}

TEST_F(UIManagerTest, SettingsGoBackToThePageThatWasShownAndNowhereWithoutOne) {
    openMenu();
    UIManager& pages = *UIManager::Obj;
    // Everything is hidden first, so a page seen after going back can only have been shown by that
    // call.
    pages.HideAll();
    pages.PrevPage = "";
    pages.SettingsPageBack();
    EXPECT_FALSE(shown("LevelSelection"));
    EXPECT_FALSE(shown("MenuPage"));
    pages.PrevPage = "LevelSelection";
    pages.SettingsPageBack();
    EXPECT_TRUE(shown("LevelSelection"));
    pages.HideAll();
    pages.PrevPage = "Menu";
    pages.SettingsPageBack();
    EXPECT_TRUE(shown("LevelSelection")) << "the title's way back is the menu's landing page";
}

TEST_F(UIManagerTest, HomeOpensTheTitleWhoseButtonsPopAndRiseIntoPlace) {
    openMenu();
    engine::GameObject& play = page("MenuPage/Play");
    // The resting place is read before HOME is clicked, because opening the title moves PLAY 200
    // below it at once.
    const engine::Vec2 rest = uimoves::placeOf(play);
    click("LevelSelection/Home");
    EXPECT_TRUE(shown("MenuPage"));
    EXPECT_FALSE(shown("LevelSelection"));
    EXPECT_EQ(UIManager::Obj->PrevPage, "Menu");
    // Checked before any frame is stepped, while the title is still at the small size its pop
    // starts from.
    EXPECT_LT(page("MenuPage/Title").transform().localScale().x, 0.2f);
    EXPECT_FLOAT_EQ(uimoves::placeOf(play).y, rest.y - 200.0f) << "PLAY waits below its place";
    world.stepFrames(60);
    EXPECT_FLOAT_EQ(page("MenuPage/Title").transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(uimoves::placeOf(play).y, rest.y);
    // Opened again, the page starts its entry afresh from the same places.
    UIManager::Obj->ShowTitlePage();
    world.stepFrames(60);
    // If reopening took the button's current place as its resting place, an entry begun 200 below
    // could leave it there. Ending at the same height shows that the original place is kept.
    EXPECT_FLOAT_EQ(uimoves::placeOf(play).y, rest.y);
    click("MenuPage/Play");
    EXPECT_TRUE(shown("GameModePage"));
    EXPECT_FALSE(shown("MenuPage"));
}

TEST_F(UIManagerTest, TheKeyboardReachesThePagesAndEscapeGoesBack) {
    openMenu();
    input().keyTap("Escape");  // level selection's back key is HOME
    world.stepFrames(2);
    EXPECT_TRUE(shown("MenuPage"));
    // The title's entry is given time to finish before PLAY gets the focus.
    world.stepFrames(60);
    ui().setFocus(page("MenuPage/Play").getComponent<engine::Button>());
    input().keyTap("Return");
    world.stepFrames(2);
    EXPECT_TRUE(shown("GameModePage"));
    input().keyTap("Escape");
    world.stepFrames(2);
    EXPECT_TRUE(shown("MenuPage"));
}

TEST_F(UIManagerTest, TheMusicPlaysOnLevelSelectionAndStopsForTheGunShop) {
    openMenu();
    // One source is watched throughout, since the calls below change pages within the same scene
    // and do not load it again.
    const engine::AudioSource& music = *object("Menu Manager/Music").getComponent<engine::AudioSource>();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, "menu_theme");
    UIManager::Obj->ShowUpgradePage();
    EXPECT_FALSE(music.isPlaying());
    UIManager::Obj->ShowLevelSelectionPage();
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace game::testing
