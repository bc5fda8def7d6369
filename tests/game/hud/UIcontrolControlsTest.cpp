// The HUD's control buttons in the yard scene: the level's reset, fire held through its button, zoom, crouch
// and jump, the rifle change while zoomed, medical kits, pause and the health bar.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/InGameUIManager.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"
#include "game/state/StoreManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

// Loads the yard scene, presses HUD buttons by path and reads the effects from UIcontrol's static
// flags, the HUD's own fields, the player and the log. Static values outlive a scene load, so the
// first test fills them beforehand to see which ones a new HUD clears. Values held by the HUD or
// the player, such as sound names and health, are set after the load instead, because they belong
// to the loaded scene.
class HudControls : public testing::PlayerFixture {
protected:
    // The ASSERT puts the pointer's error text in the failure, but it leaves only this helper; the
    // test itself carries on.
    void press(const std::string& path, engine::PointerAction action = engine::PointerAction::Click) {
        std::string error;
        ASSERT_TRUE(ui().pointerAtPath(path, action, engine::Vec2(0.0f), &error)) << error;
    }
    std::string lastSound() { return hud().Othersoundsource->clip; }
    // Names the clips at the indexes these tests listen for: 0 and 1 for zooming out and in, 5 and
    // 6 for crouching and standing, 10 for the click. Call it after loadYard, since it writes into
    // the loaded HUD.
    void nameSounds() {
        hud().Othersoundclips = {"zoom_out", "zoom_in", "", "", "", "crouch", "stand", "", "", "", "click"};
    }
};

TEST_F(HudControls, ANewLevelsHudStartsTheCountersAndRequestsAfresh) {
    // Every value is made different from its fresh state before the load; otherwise a missing
    // reset would go unnoticed.
    UIcontrol::Enableshoot = UIcontrol::Enablezoom = UIcontrol::CheckCrouch = true;
    UIcontrol::Leveltarget = 7;
    UIcontrol::Noofenemieskilled = 3;
    UIcontrol::Noofheadshots = UIcontrol::Nooftimesplayeredead = UIcontrol::NoofAIplayerkilledbyplayer = 2;
    UIcontrol::NoOfCiviliansSaved = UIcontrol::CiviliansTarget = UIcontrol::AiNummberIndex = 1;
    UIcontrol::AiPlayerNotToKill = 4;
    UIcontrol::CheckJump = true;
    UIcontrol::TotalBonusCoins = 250;
    Teammodehandler::Stopchecking = true;
    loadYard();
    // The list copies the counters as they stand after the load, so it has to be built here and
    // not before loadYard.
    for (const int32_t counter : {UIcontrol::Leveltarget, UIcontrol::Noofenemieskilled, UIcontrol::Noofheadshots,
                                  UIcontrol::Nooftimesplayeredead, UIcontrol::NoofAIplayerkilledbyplayer,
                                  UIcontrol::NoOfCiviliansSaved, UIcontrol::CiviliansTarget,
                                  UIcontrol::AiNummberIndex, UIcontrol::AiPlayerNotToKill}) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_FALSE(UIcontrol::Enableshoot);
    EXPECT_FALSE(UIcontrol::Enablezoom);
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_TRUE(UIcontrol::CheckJump) << "not reset";
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 250) << "cleared when the level is left, not here";
    EXPECT_FALSE(Teammodehandler::Stopchecking);
    EXPECT_TRUE(InGameUIManager::isFromIngame);
    EXPECT_FALSE(hud().AutoShoot);
    EXPECT_FALSE(hud().G_OutOfAmmoHelp->activeSelf());
}

TEST_F(HudControls, TheFireButtonFiresFromPressToRelease) {
    loadYard();
    press("HUD/Controls/Fire", engine::PointerAction::Down);
    EXPECT_TRUE(hud().IsShootClicked);
    EXPECT_TRUE(UIcontrol::Enableshoot);
    world.stepFrames(5);
    EXPECT_TRUE(UIcontrol::Enableshoot) << "the aiming ray leaves a held button alone";
    press("HUD/Controls/Fire", engine::PointerAction::Up);
    EXPECT_FALSE(hud().IsShootClicked);
    EXPECT_FALSE(UIcontrol::Enableshoot);
}

TEST_F(HudControls, ZoomTogglesTheCrosshairWithItsSounds) {
    loadYard();
    nameSounds();
    press("HUD/Controls/Zoom");
    EXPECT_TRUE(UIcontrol::Enablezoom);
    // The crosshair and the zoom flag are opposites: it is hidden while zoomed and comes back on
    // zooming out.
    EXPECT_FALSE(hud().Crosshair->enabled());
    EXPECT_EQ(lastSound(), "zoom_in");
    press("HUD/Controls/Zoom");
    EXPECT_FALSE(UIcontrol::Enablezoom);
    EXPECT_TRUE(hud().Crosshair->enabled());
    EXPECT_EQ(lastSound(), "zoom_out");
}

TEST_F(HudControls, CrouchSwapsTheCameraModeTheButtonPictureAndTheSound) {
    loadYard();
    nameSounds();
    press("HUD/Controls/Crouch");
    EXPECT_TRUE(UIcontrol::CheckCrouch);
    // The picture shows what the next press will do: "stand" while crouched, "crouch" while
    // standing. The sound names the move just made, so the two always differ.
    EXPECT_EQ(hud().Crouch_Img->sprite, "stand");
    EXPECT_EQ(lastSound(), "crouch");
    // The pointer is checked first because the next line reads through it.
    const engine::AnimatorParameter* crouch = player().Playercamanim->parameter("Crouchmode");
    ASSERT_NE(crouch, nullptr);
    EXPECT_TRUE(crouch->boolValue) << "the trigger waits for the rig";
    press("HUD/Controls/Crouch");
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_EQ(hud().Crouch_Img->sprite, "crouch");
    EXPECT_EQ(lastSound(), "stand");
}

TEST_F(HudControls, JumpWhileCrouchedStandsUpInsteadOfJumping) {
    loadYard();
    press("HUD/Controls/Crouch");
    // This press is used up by standing up, so CheckJump stays false. Only the second press, made
    // while standing, sets it, and its release clears it again.
    press("HUD/Controls/Jump", engine::PointerAction::Down);
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_FALSE(UIcontrol::CheckJump);
    press("HUD/Controls/Jump", engine::PointerAction::Up);
    press("HUD/Controls/Jump", engine::PointerAction::Down);
    EXPECT_TRUE(UIcontrol::CheckJump);
    press("HUD/Controls/Jump", engine::PointerAction::Up);
    EXPECT_FALSE(UIcontrol::CheckJump);
}

TEST_F(HudControls, ChangingRifleWhileZoomedZoomsOutFirst) {
    loadYard();
    nameSounds();
    press("HUD/Controls/Zoom");
    press("HUD/Controls/ChangeGun");
    EXPECT_FALSE(UIcontrol::Enablezoom);
    // The zoom-out sound shows that the change went through a real zoom-out and did not merely
    // clear the flag.
    EXPECT_EQ(lastSound(), "zoom_out");
    EXPECT_FALSE(hud().Sniperscope->enabled());
    EXPECT_EQ(playercontroller::SelectedGunType, 2);
    EXPECT_TRUE(engine::Log::contains("change gun is active=false"));
}

TEST_F(HudControls, AMedicalKitHealsFiftyUpToFullAndCostsOneKit) {
    struct Case {
        float before, after;
    };
    // 90 + 50 would be 140 and is cut to 100, while 30 + 50 gives 80. At 100 nothing is healed,
    // yet the kit is still spent, so every row goes from three kits to two.
    for (const Case c : {Case{90, 100}, Case{30, 80}, Case{100, 100}}) {
        SCOPED_TRACE(c.before);
        StoreManager::MedicalKits(3);
        loadYard();
        // Replaces the full health the level has set, so that the cap in this test is 100.
        player().PlayerTotalHealth = 100;
        player().hitpoints = c.before;
        press("HUD/Controls/HealthPack");
        EXPECT_FLOAT_EQ(player().hitpoints, c.after);
        EXPECT_EQ(StoreManager::MedicalKits(), 2);
        EXPECT_EQ(hud().HealthPackCountTxt->text, "2");
        // The bar shows the share of full health, for example 0.8 at 80 of 100.
        EXPECT_FLOAT_EQ(hud().Healthvalue->fillAmount, c.after / 100.0f);
    }
}

TEST_F(HudControls, WithoutKitsTheMedicalKitChangesNothing) {
    StoreManager::MedicalKits(0);
    loadYard();
    player().hitpoints = 20;
    press("HUD/Controls/HealthPack");
    EXPECT_FLOAT_EQ(player().hitpoints, 20);
    EXPECT_EQ(StoreManager::MedicalKits(), 0);
    EXPECT_TRUE(engine::Log::contains("no health pack go to store"));
}

TEST_F(HudControls, PauseFreezesTheGameUntilResumed) {
    loadYard();
    nameSounds();
    press("HUD/Controls/Pause");
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    EXPECT_TRUE(hud().Pauseset->activeSelf());
    EXPECT_EQ(lastSound(), "click");
    // The position is kept before W goes down: with the clock at 0, a whole second of stepping
    // must not move the player.
    const engine::Vec3 at = player().transform().position();
    input().keyDown("W");
    world.stepSeconds(1.0f);
    EXPECT_EQ(player().transform().position(), at);
    press("HUD/Pauseset/Panel/Resume");
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_FALSE(hud().Pauseset->activeSelf());
    // The same pair called directly, without the buttons, must also leave the clock running at 1.
    hud().Showpauseset();
    hud().Hidepauseset();
    EXPECT_EQ(engine::Time::scale(), 1.0f);
}

TEST_F(HudControls, HealthCapsAtFullAndRespawnRefillsToOneHundred) {
    loadYard();
    player().PlayerTotalHealth = 120;
    player().hitpoints = 100;
    // 100 + 50 is cut to the full 120. The resume below then sets a flat 100, not full health, so
    // the bar stands at 100/120, about 0.83.
    hud().UpdateHealth(50);
    EXPECT_FLOAT_EQ(player().hitpoints, 120);
    player().IsDead = true;
    hud().ResumePlayer();
    EXPECT_FALSE(player().IsDead);
    EXPECT_FLOAT_EQ(player().hitpoints, 100);
    EXPECT_NEAR(hud().Healthvalue->fillAmount, 100.0f / 120.0f, 1e-5f);
    hud().Maincontrolstats(false);
    EXPECT_FALSE(hud().Allcontrols->activeSelf());
    hud().Maincontrolstats(true);
    EXPECT_TRUE(hud().Allcontrols->activeSelf());
}

TEST_F(HudControls, AMedicalKitAfterAResumeAboveFullHealthNeverLowersIt) {
    StoreManager::MedicalKits(2);
    loadYard();  // level 1: full health is 60, a resume brings 100
    player().IsDead = true;
    hud().ResumePlayer();
    // Capping 100 + 50 at the full 60 would take 40 away, so health above full is left alone; the
    // kit is spent all the same.
    press("HUD/Controls/HealthPack");
    EXPECT_FLOAT_EQ(player().hitpoints, 100);
    EXPECT_EQ(StoreManager::MedicalKits(), 1);
    // Below full health the usual cap applies: 30 + 50 = 80 is cut to 60.
    player().hitpoints = 30;
    press("HUD/Controls/HealthPack");
    EXPECT_FLOAT_EQ(player().hitpoints, 60) << "below full health the cap is full health";
}

}  // namespace
}  // namespace game
