// The player's soldier in the yard scene: health by level, damage and the blood overlay, deaths, speed rules,
// jump pacing, rifle changes, the final-bullet hand-over, the mini-map and the snow effect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/GenericShooter_Assault.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

// The tests share the fixture's world, HUD and input, and each one loads a scene before it touches
// player() or hud().
class Player : public testing::PlayerFixture {};

/// The HUD as the player's deaths reach it: records the pages asked for by name.
class PageRequests : public UIcontrol {
public:
    // Calls are appended in the order they arrive, so the size gives the number of calls and the
    // last entry gives the latest.
    std::vector<std::string> pages;
    void ShowLevelFailMessage(int32_t message) { pages.push_back("fail " + std::to_string(message)); }
    void ShowResuemPage() { pages.emplace_back("resume"); }
};

// Adds the recorder to the HUD object and hands back a reference to the new component. The type
// and its two operations are registered first, in the initializer of a function static, which runs
// on the first call only; later calls add the component without defining the type again.
PageRequests& recordPageRequests(engine::GameObject& hudObject) {
    static const bool registered = [] {
        engine::Registry::instance()
            .define<PageRequests>("PageRequests")
            .base<UIcontrol>()
            .op("ShowLevelFailMessage", &PageRequests::ShowLevelFailMessage)
            .op("ShowResuemPage", &PageRequests::ShowResuemPage);
        return true;
    }();
    (void)registered;
    return *hudObject.addComponent<PageRequests>();  // the HUD created last is the one the player reaches
}

TEST_F(Player, StartsWithHealthByLevelUpTo120) {
    struct Case {
        int32_t level;
        float health;
    };
    // Health is 50 plus 10 for each level, capped at 120: level 1 gives 60, level 3 gives 80 and
    // level 7 reaches 120. Level 10 would give 150 and shows the cap.
    for (const Case c : {Case{1, 60}, Case{3, 80}, Case{7, 120}, Case{10, 120}}) {
        SCOPED_TRACE(c.level);
        // The level has to be in place before the scene loads, because the health is read straight
        // after loading with no further step.
        LevelselectionPage::CurrentLevel = c.level;
        loadYard();
        EXPECT_FLOAT_EQ(player().hitpoints, c.health);
        EXPECT_FLOAT_EQ(player().PlayerTotalHealth, c.health);
    }
}

TEST_F(Player, DamageFillsTheBarAndPicksTheBloodPictureAtThirty) {
    struct Case {
        float before, after;
        const char* blood;
        bool dead;
    };
    // The last three cases pin the edges. 60.5 less 30 leaves 30.5, still the light picture, while
    // 60 less 30 leaves exactly 30, which already counts as heavy. 30 less 30 leaves 0 and is the
    // one case that kills.
    for (const Case c : {Case{45, 15, "blood_heavy", false}, Case{70, 40, "blood_light", false},
                         Case{60.5f, 30.5f, "blood_light", false}, Case{60, 30, "blood_heavy", false},
                         Case{30, 0, "blood_heavy", true}}) {
        SCOPED_TRACE(c.before);
        loadYard();
        // Both values replace what the level gave. With a total of 100 the bar is simply the
        // remaining health as a fraction, so 45 less 30 fills it to 0.15.
        player().PlayerTotalHealth = 100;
        player().hitpoints = c.before;
        player().DamagePlayer(30);
        EXPECT_FLOAT_EQ(player().hitpoints, c.after);
        EXPECT_FLOAT_EQ(hud().Healthvalue->fillAmount, c.after / 100.0f);
        EXPECT_EQ(hud().Hiteffect->sprite, c.blood);
        EXPECT_TRUE(hud().Hiteffect->gameObject().activeSelf());
        EXPECT_EQ(player().IsDead, c.dead) << "death comes at 0 health, not before";
    }
}

TEST_F(Player, ASoloDeathIsCountedOnceAndIgnoresFurtherDamageUntilResumed) {
    loadYard();
    PageRequests& pages = recordPageRequests(hud().gameObject());
    // If the player reached another HUD, the page list would stay empty and the checks below would
    // mean nothing, so the test stops here.
    ASSERT_EQ(UIcontrol::Obj.get(), &pages);
    for (int death = 1; death <= 6; ++death) {
        SCOPED_TRACE(death);
        // 500 is more than any health the player can have here, whether the level's 120 at most or
        // the 100 given on resuming, so one hit is enough to die.
        player().DamagePlayer(500);
        // This hit lands on a player already dead. Were it counted, the first pass would show 2
        // deaths and two pages in place of one.
        player().DamagePlayer(500);
        EXPECT_TRUE(player().IsDead);
        EXPECT_EQ(hud().Resumecount, death);
        EXPECT_EQ(UIcontrol::Nooftimesplayeredead, death);
        EXPECT_TRUE(engine::Log::contains("Dead now..."));
        // The first five offer to continue; the sixth fails the level with message 3.
        ASSERT_EQ(pages.pages.size(), static_cast<size_t>(death));
        EXPECT_EQ(pages.pages.back(), death <= 5 ? "resume" : "fail 3");
        // Resuming clears the death so that the next pass can kill again. It also puts health at a
        // flat 100, not at the level's starting value.
        hud().ResumePlayer();
        EXPECT_FALSE(player().IsDead);
        EXPECT_FLOAT_EQ(player().hitpoints, 100);
    }
}

TEST_F(Player, AimingShootingOrCrouchingWalksAtSixWithoutTheWalkAnimation) {
    enum Flag { None, Zoom, Shooting, Crouch };
    struct Case {
        Flag flag;
        float speed;
    };
    for (const Case c : {Case{None, 8}, Case{Zoom, 6}, Case{Shooting, 6}, Case{Crouch, 6}}) {
        SCOPED_TRACE(c.flag);
        loadYard();
        // Both switches are written in every case, so neither can stay on from the case before.
        UIcontrol::Enablezoom = c.flag == Zoom;
        UIcontrol::CheckCrouch = c.flag == Crouch;
        input().keyDown("W");
        // Frames are stepped singly because the shooting flag has to be set again before each one.
        // The run is also long enough for the speed and the animation value to settle.
        for (int i = 0; i < 90; ++i) {
            raycastfire::IsShooting = c.flag == Shooting;  // as a shot every frame would keep it
            world.stepFrames(1);
        }
        // No frame runs after the key goes up, so the speed, animation and direction read below
        // are still those of the last walking frame.
        input().keyUp("W");
        EXPECT_FLOAT_EQ(player().speed, c.speed);
        const auto* arms = object("Player/CameraRig/Main Camera/Arms").getComponent<engine::Animator>();
        if (c.flag == None) {
            EXPECT_GT(arms->getFloat("speed"), 1.0f);
        } else {
            EXPECT_LT(arms->getFloat("speed"), 0.05f);
        }
        // Walked straight ahead along the camera's heading at the full axis.
        EXPECT_NEAR(player().moveDirection.z, c.speed, 0.01f);
    }
}

TEST_F(Player, TheShootingSlowdownEndsAfterTheLatestShotWhateverTheRifle) {
    loadYard();
    world.stepSeconds(2.0f);  // the first clip is in
    hud().Shootnow();
    world.stepFrames(3);
    hud().StopShoot();
    ASSERT_TRUE(raycastfire::IsShooting);
    // The flag must be cleared by something that outlives the rifle's own component; otherwise
    // changing guns right after a shot would leave the player slow for good.
    player().ChangeGun();  // the rifle that fired goes away with its shot component
    input().keyDown("W");
    world.stepSeconds(1.0f);
    EXPECT_TRUE(raycastfire::IsShooting) << "still within 1.5 s of the shot";
    // Now a little over 2 s have passed since the shot, beyond the 1.5 s limit.
    world.stepSeconds(1.0f);
    EXPECT_FALSE(raycastfire::IsShooting);
    // W is still held, which gives the walking speed a few frames to rise again after the flag has
    // cleared.
    world.stepSeconds(0.2f);
    input().keyUp("W");
    EXPECT_FLOAT_EQ(player().speed, player().runspeed) << "back at the running speed";
}

TEST_F(Player, EjectedCasesDoNotPushThePlayerAside) {
    loadYard();
    world.stepSeconds(2.0f);  // the first clip is in
    // Held by value, so it stays the starting point while the player moves.
    const engine::Vec3 start = player().transform().position();
    hud().Shootnow();  // the fire button held down
    input().keyDown("W");
    world.stepSeconds(1.5f);
    input().keyUp("W");
    hud().StopShoot();
    const engine::Vec3 end = player().transform().position();
    // This guards the check after it: a player who never moved would also show no sideways drift.
    ASSERT_GT(end.z - start.z, 3.0f) << "walked ahead";
    EXPECT_NEAR(end.x, start.x, 0.01f) << "straight ahead, with the cases falling about the feet";
}

TEST_F(Player, CrouchingLowersTheViewAndStandingRaisesItAgain) {
    loadYard();
    world.stepSeconds(0.5f);
    // Taken by reference, so each later read gives the camera's current height.
    engine::Transform& eye = object("Player/CameraRig/Main Camera").transform();
    // Heights are taken relative to the player's own position, so any settling of the body on the
    // ground cancels out and only the eye's movement counts.
    const float standing = eye.position().y - player().transform().position().y;
    hud().CheckCrouchStatus();
    ASSERT_TRUE(UIcontrol::CheckCrouch);
    // The view gets a full second to reach its new height, since only the end position is compared
    // and not the way there.
    world.stepSeconds(1.0f);
    const float crouched = eye.position().y - player().transform().position().y;
    EXPECT_NEAR(standing - crouched, playercontroller::kCrouchDrop, 0.01f) << "the eye goes down";
    hud().CheckCrouchStatus();
    world.stepSeconds(1.0f);
    EXPECT_NEAR(eye.position().y - player().transform().position().y, standing, 0.01f) << "and up again";
}

TEST_F(Player, HoldingJumpJumpsAtMostOnceEveryInterval) {
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "Space held" : "HUD jump held");
        loadYard();
        if (button) {
            input().keyDown("Space");
        } else {
            UIcontrol::CheckJump = true;
        }
        std::vector<float> starts;
        float lastNextJump = player().nextjump;
        for (int i = 0; i < 60 * 7; ++i) {
            world.stepFrames(1);
            // Each jump pushes nextjump on by the interval from the step it started in.
            if (player().moveDirection.y == player().jumpHeight && player().nextjump != lastNextJump) {
                starts.push_back(engine::Time::now());
            }
            // Updated on every frame, jump or not, so that one change of nextjump is seen by
            // exactly one pass.
            lastNextJump = player().nextjump;
        }
        input().keyUp("Space");
        // At least two starts are needed, or the loop over the gaps would have nothing to compare
        // and would pass unnoticed.
        ASSERT_GE(starts.size(), 2u);
        EXPECT_GT(starts.front(), 1.2f);
        for (size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GE(starts[i] - starts[i - 1], 1.5f);
        }
    }
}

TEST_F(Player, ChangingRiflesAlternatesTypesAndStepsToTheNextUnlockedGun) {
    // Leaves assault rifles 0 and 2 and sniper rifle 0 unlocked. The locked assault rifle 1
    // between them is the one the change has to skip. The states are saved before the scene loads.
    for (int i = 0; i < StoreManager::kGunsPerType; ++i) {
        saved::setString(StoreManager::AssaultGunUnlock[static_cast<size_t>(i)], i == 0 || i == 2 ? "Unlock" : "Lock");
        saved::setString(StoreManager::SniperGunUnlock[static_cast<size_t>(i)], i == 0 ? "Unlock" : "Lock");
    }
    loadYard();
    struct Step {
        int32_t type, index, damage;
    };
    // The types take turns, and each type steps through its own list. The first change goes to
    // sniper rifle 0, the next moves assault from 0 past locked 1 to 2, then sniper finds only 0
    // again, and the last wraps assault from 2 back to 0.
    const Step steps[] = {{2, 0, 25}, {1, 2, 12}, {2, 0, 25}, {1, 0, 10}};
    for (const Step& s : steps) {
        player().ChangeGun();
        world.stepFrames(1);
        EXPECT_EQ(playercontroller::SelectedGunType, s.type);
        EXPECT_EQ(playercontroller::Gunindexvalue, s.index);
        EXPECT_EQ(player().Assignweapondamagevalue, s.damage);
        const auto& models = s.type == 1 ? player().AssaultGuns : player().SniperGuns;
        // Active models are counted over both lists, so a rifle of the other type left showing
        // would make the count 2.
        int active = 0;
        for (const auto* list : {&player().AssaultGuns, &player().SniperGuns}) {
            for (const auto& m : *list) {
                active += m->activeSelf() ? 1 : 0;
            }
        }
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(models[static_cast<size_t>(s.index)]->activeSelf());
    }
    EXPECT_EQ(player().AssaultGunIndex, 0);
    EXPECT_EQ(player().SniperGunIndex, 0);
}

TEST_F(Player, TheRifleTakenInHandIsTheOneTheHudCounts) {
    loadYard();
    world.stepSeconds(2.0f);
    auto* first = GenericShooter_Assault::myScript.get();
    ASSERT_NE(first, nullptr);
    // Seven rounds mark this rifle, so its count can be recognised when it comes back in hand.
    first->currentammo = 7;
    first->UpdateAmmoCount();
    player().ChangeGun();  // to the sniper rifle, freshly loaded
    world.stepFrames(1);
    ASSERT_NE(genericShooter::myScript.get(), nullptr);
    EXPECT_EQ(hud().AmmoCount->text, std::to_string(genericShooter::myScript->ammoToReload));
    player().ChangeGun();  // back to the same assault rifle: its own count
    EXPECT_EQ(GenericShooter_Assault::myScript.get(), first);
    EXPECT_EQ(hud().AmmoCount->text, "7");
    EXPECT_FALSE(hud().G_OutOfAmmoHelp->activeSelf());
    // With neither loaded nor spare rounds the rifle is truly empty. The two changes then go away
    // to the sniper rifle and back, since the help is decided when a rifle is taken up.
    first->currentammo = 0;
    first->ammo = 0;
    player().ChangeGun();
    player().ChangeGun();
    EXPECT_TRUE(hud().G_OutOfAmmoHelp->activeSelf()) << "an empty rifle in hand shows the help";
}

TEST_F(Player, TheFinalBulletHidesTheControlsAndIgnoresDamageUntilTheyReturn) {
    loadYard();
    auto* look = object("Player/CameraRig/Main Camera").getComponent<CameraControllesAssaults>();
    ASSERT_TRUE(hud().Crosshair);
    EXPECT_TRUE(hud().Crosshair->enabled());
    player().Enablefinalbulletnow();
    EXPECT_TRUE(player().Finalbulletnow);
    EXPECT_TRUE(player().Finalset->activeSelf());
    EXPECT_FALSE(look->enabled());
    EXPECT_TRUE(CameraControllesAssaults::Ignorenow);
    // The controls vanish by a zero scale and their object is not checked for being inactive,
    // whereas the map is deactivated and the crosshair's component disabled. The return has to
    // undo each in its own way.
    EXPECT_EQ(hud().Allcontrols->transform().localScale(), engine::Vec3(0.0f));
    EXPECT_FALSE(hud().Mapset->activeSelf());
    EXPECT_FALSE(hud().Crosshair->enabled()) << "no crosshair over the bullet's flight";
    // Read after the hand-over, so the comparison covers just the damage dealt during the bullet's
    // flight.
    const float health = player().hitpoints;
    player().DamagePlayer(20);
    EXPECT_FLOAT_EQ(player().hitpoints, health);

    player().EnablePlayerControls();
    EXPECT_FALSE(player().Finalset->activeSelf());
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(CameraControllesAssaults::Ignorenow);
    EXPECT_EQ(hud().Allcontrols->transform().localScale(), engine::Vec3(1.0f));
    EXPECT_TRUE(hud().Mapset->activeSelf());
    EXPECT_TRUE(hud().Crosshair->enabled());

    // Back through the scope (the bomb still to reach with the sniper rifle raised): the scope, no crosshair.
    UIcontrol::Enablezoom = true;
    // With zoom on, the same hide and show pair must leave the crosshair off, so showing the
    // controls depends on the zoom state and not on what was visible before.
    player().HidePlayerControls();
    player().EnablePlayerControls();
    EXPECT_FALSE(hud().Crosshair->enabled());
}

TEST_F(Player, TheMiniMapFollowsAboveThePlayerTurnedToTheCameraHeading) {
    loadYard();
    // Away from the origin and with different x and z, so a map camera that stood still or swapped
    // the axes would be caught.
    player().transform().setPosition({3, 0.05f, -4});
    object("Player/CameraRig/Main Camera").getComponent<CameraControllesAssaults>()->rotationX = 90.0f;
    world.stepSeconds(4.0f);
    // Read after the run, because the body may have settled from where it was placed. The map must
    // match where the player is now.
    const engine::Vec3 at = player().transform().position();
    const engine::Transform& map = player().MapCamera->transform();
    EXPECT_EQ(map.parent(), nullptr) << "detached on the first frame";
    EXPECT_NEAR(map.position().x, at.x, 1e-4f);
    // The height is fixed and does not add the player's own, and the same goes for the marker set
    // at 25 below.
    EXPECT_FLOAT_EQ(map.position().y, 100.0f);
    EXPECT_NEAR(map.position().z, at.z, 1e-4f);
    EXPECT_NEAR(map.eulerAngles().x, 90.0f, 0.1f);
    EXPECT_FLOAT_EQ(player().Mapset->transform().position().y, 25.0f);
}

TEST_F(Player, SnowFallsOnlyInTheSnowScene) {
    loadYard();
    EXPECT_FALSE(player().SnowEffect->activeSelf());
    // Loading the second scene replaces the player, so player() is asked again and the effect is
    // read from the new one.
    loadFile(RIDGESHOT_FIXTURES_DIR "/game/scenes/SnowScene_Final.json");
    EXPECT_TRUE(player().SnowEffect->activeSelf());
}

}  // namespace
}  // namespace game
