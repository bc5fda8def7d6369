/*
 * Drives the HUD directly, without playing a level, to check its labels and the way a fire request
 * passes through it. Pressing fire raises the static Enableshoot flag and releasing it clears the
 * flag; only the player's own release, not the aiming ray's, can move the tutorial on. The
 * tutorial is optional, so the last part repeats the ray's calls after its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

class HudShotOpsTest : public testing::RifleFixture {};

TEST_F(HudShotOpsTest, TheLabelsShowAmmunitionCoinsAndTheEnemyNumber) {
    UIcontrol& hud = makeHud();
    EXPECT_EQ(UIcontrol::Obj.get(), &hud);
    EXPECT_FALSE(hud.AutoShoot) << "cleared on creation";
    hud.ShowAmmoCount(20, 3);
    EXPECT_EQ(hud.AmmoCount->text, "23");

    hud.ShowBonusCoins(0);
    EXPECT_EQ(hud.BonusCoinText->text, "");
    EXPECT_FALSE(hud.BonusCoinText->gameObject().activeSelf());
    hud.ShowBonusCoins(250);
    EXPECT_EQ(hud.BonusCoinText->text, "250");
    EXPECT_TRUE(hud.BonusCoinText->gameObject().activeSelf());
    // The earned label reads this static total, not the 250 passed to ShowBonusCoins just before.
    UIcontrol::TotalBonusCoins = 610;
    hud.ShowBonusCoinsEarned();
    EXPECT_EQ(hud.BonusCoinEarned->text, "610");

    hud.ShowAiRandomIndex(7);
    EXPECT_EQ(hud.AiRandomIndex->text, "7");
    hud.ShowAiRandomIndex(0);
    EXPECT_EQ(hud.AiRandomIndex->text, "");

    hud.BonusBoardSound();
    EXPECT_TRUE(hud.Othersoundsource->isPlaying());
    // The source is stopped first; otherwise the earlier sound would still be playing and hide
    // what the unknown index does.
    hud.Othersoundsource->stop();
    hud.Playothersoundsource(42);  // no such sound: nothing plays
    EXPECT_FALSE(hud.Othersoundsource->isPlaying());
}

TEST_F(HudShotOpsTest, FireRequestsAndTheTutorialsFireStep) {
    UIcontrol& hud = makeHud();
    Tutorial* tutorial = &makeBasicTutorial(0);
    engine::GameObject& tutorialObject = tutorial->gameObject();

    struct Case {
        int32_t step;
        int32_t stepAfter;
        bool touchable;
    };
    // Only step 2 is the fire step: releasing there moves the count to 3 and makes the button
    // untouchable. Steps 1 and 3 must come through unchanged.
    for (const Case& c : {Case{1, 1, true}, Case{2, 3, false}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.step);
        tutorial->count = c.step;
        tutorial->Disablealltexts();
        // Reset every round, because the step 2 case leaves the button untouchable and step 3
        // would inherit that.
        tutorial->Shootbtn->raycastTarget = true;
        hud.Shoot();  // the aiming ray's automatic fire, on and off: no shot of the player's own
        hud.StopShoot();
        EXPECT_EQ(tutorial->count, c.step) << "the crosshair leaving a target passes no tutorial step";
        hud.Shootnow();
        EXPECT_TRUE(UIcontrol::Enableshoot);
        hud.Shoot();  // already requested: ignored
        EXPECT_EQ(tutorial->count, c.step) << "pressing fire does not advance the basic tutorial";
        hud.Stopshootnow();
        EXPECT_FALSE(UIcontrol::Enableshoot);
        EXPECT_EQ(tutorial->count, c.stepAfter);
        EXPECT_EQ(tutorial->Shootbtn->raycastTarget, c.touchable);
        EXPECT_EQ(shownText(*tutorial), c.step == 2 ? 3 : -1);
    }

    // No tutorial in the scene: the same calls only move the request.
    world.destroyImmediate(tutorialObject);
    hud.Shoot();
    hud.StopShoot();
    EXPECT_FALSE(UIcontrol::Enableshoot);
}

}  // namespace
}  // namespace game
