/*
 * Runs a complete rifle through its working life: start-up reload, firing, reloading, aiming,
 * ejecting cases, swaying, gun changes and lowering. The fixture assembles the rifle inactive with
 * known clip lengths; a test adjusts it, brings it up for one frame and usually lets the start-up
 * reload finish before it begins. Input then goes through keys, the mouse or direct calls, and
 * time moves by stepping the world. Shots are read from a recorder on the firing point, the rest
 * from the rifle, the camera and the HUD.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/hud/UIcontrol.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"
#include "game/hud/Tutorial.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

// Used both for the reload clip and for the waits in the tests, so the two stay in step when it
// changes.
constexpr float kReloadLength = 0.5f;

class RifleTest : public testing::RifleFixture {
protected:
    // A rifle as the range scene holds it: its own clip player (fire 0.2 s, reload 0.5 s), sounds, cameras, a
    // magazine, a case port, two mesh parts and hands, and a recorder of "fire" messages on its firing point.
    genericShooter& makeRifle() {
        // The rifle and its weapon camera are children of this object, so tests that build several
        // rifles remove one by destroying the camera.
        engine::GameObject& cam = world.createObject("Main Camera");
        camera = cam.addComponent<engine::Camera>();
        camera->fieldOfView = 65.0f;
        engine::GameObject& playerObject = world.createObject("Player");
        player = playerObject.addComponent<playercontroller>();

        rifleObject = &world.createObject("Rifle", &cam);
        // Stays inactive while the fields are filled, because the start-up reload reads the
        // ammunition and clip settings; bringUp activates it.
        rifleObject->setActive(false);
        auto* clips = rifleObject->addComponent<engine::Animation>();
        // Leaves starting clips to the rifle, so the animation does not run by itself on
        // activation.
        clips->playAutomatically = false;
        clips->addClip({"fire", 0.2f, false, {}});
        clips->addClip({"reload", kReloadLength, false, {}});
        sounds = rifleObject->addComponent<engine::AudioSource>();
        sounds->playOnAwake = false;
        sway = rifleObject->addComponent<weaponSway>();
        sway->myCamera = &cam;
        auto& rifle = *rifleObject->addComponent<genericShooter>();
        // Shots, clicks and reloads share this one source, so a test that counts one-shot sounds
        // has to wait until earlier ones have ended.
        rifle.myAudioSource = sounds;
        rifle.fireAudioSource = sounds;
        rifle.emptySound = "empty_click";
        rifle.fireSound = "shot_sniper";
        rifle.reloadSound = "reload";
        rifle.fireAnim = "fire";
        rifle.reloadAnim = "reload";
        rifle.shell = "ShellCase";
        rifle.shellPos = &world.createObject("ShellPort", rifleObject);
        rifle.shellPos->transform().setLocalPosition({0.05f, 0.0f, 0.1f});
        rifle.clipShell = &world.createObject("Magazine", rifleObject);
        rifle.muzzle = &world.createObject("Flash", rifleObject);
        rifle.Cam = camera;
        rifle.weaponcamera = world.createObject("Weapon Camera", &cam).addComponent<engine::Camera>();
        rifle.player = &playerObject;
        engine::GameObject& firePoint = world.createObject("FirePoint", rifleObject);
        shots = firePoint.addComponent<testing::MessageLog>();
        // The rifle sends its fire message to this object, where the recorder notes the time; an
        // entry there is what the tests count as a shot.
        rifle.rayfirer = &firePoint;
        rifle.DelayForShoot = 0.25f;
        rifle.speed = 2.0f;
        rifle.aimposition = {0.0f, -0.1f, 0.3f};
        // Two parts rather than one, so a test can tell that aiming hides the whole list and not
        // just its first entry.
        for (const char* part : {"Stock", "Barrel"}) {
            engine::GameObject& mesh = world.createObject(part, rifleObject);
            mesh.addComponent<engine::MeshRenderer>();
            rifle.GunMesh.emplace_back(&mesh);
        }
        rifle.Hands = &world.createObject("Hands", rifleObject);
        rifle.Hands->addComponent<engine::MeshRenderer>();
        return rifle;
    }

    // Shows the rifle and runs its first frame.
    void bringUp(genericShooter& rifle) {
        rifle.gameObject().setActive(true);
        world.stepFrames(1);
    }

    // Past the start-up reload.
    void settle() { world.stepSeconds(kReloadLength + 0.05f); }

    bool meshShown(const engine::Ref<engine::GameObject>& part) const {
        // Aiming switches renderers off and leaves the objects active, so the renderer's state is
        // the one to ask.
        return part->getComponent<engine::MeshRenderer>()->enabled();
    }

    engine::Camera* camera = nullptr;
    playercontroller* player = nullptr;
    engine::GameObject* rifleObject = nullptr;
    engine::AudioSource* sounds = nullptr;
    weaponSway* sway = nullptr;
    testing::MessageLog* shots = nullptr;
};

TEST_F(RifleTest, TheLevelStartsWithOneClipAndAnEmptyReserve) {
    struct Case {
        const char* name;
        int32_t configuredAmmo;
        int32_t clipSize;
        const char* bonusLevel;  // the saved key set to 1, or none
        int32_t clipAfter;
        int32_t clipSizeAfter;
        const char* label;
    };
    // The start fills one clip and drops the rest: 7 rounds with a clip of 5 leave 5 loaded and 0
    // in reserve. With no ammunition configured the clip is still filled.
    const Case cases[] = {
        {"default reserve", 200, 20, nullptr, 20, 20, "20"},
        {"no reserve configured", 0, 20, nullptr, 20, 20, "20"},
        {"small clip", 7, 5, nullptr, 5, 5, "5"},
        // The bonus levels load two at a time, but only from the second reload on.
        {"bonus level 3", 200, 20, "BonusLevel_3", 20, 2, "20"},
        {"bonus level 7", 200, 20, "BonusLevel_7", 20, 2, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"BonusLevel_3", "BonusLevel_7"}) {
            // Both keys are written for each case, so a bonus level set by the case before does
            // not carry over.
            prefs->setInt(key, c.bonusLevel != nullptr && std::string_view(key) == c.bonusLevel ? 1 : 0);
        }
        UIcontrol& hud = makeHud();
        genericShooter& rifle = makeRifle();
        // These must be set before bringUp, whose first frame turns them into the starting clip
        // and reserve.
        rifle.ammo = c.configuredAmmo;
        rifle.ammoToReload = c.clipSize;
        bringUp(rifle);
        EXPECT_EQ(genericShooter::myScript.get(), &rifle);
        EXPECT_EQ(rifle.currentammo, c.clipAfter);
        EXPECT_EQ(rifle.ammo, 0);
        EXPECT_EQ(rifle.ammoToReload, c.clipSizeAfter);
        EXPECT_EQ(hud.AmmoCount->text, c.label);
        EXPECT_TRUE(rifle.isreloading) << "the first clip goes in with the reload clip";
        settle();
        EXPECT_FALSE(rifle.isreloading);
        EXPECT_TRUE(rifle.canaim);
        // The HUD and the rifle go before the next case builds its own, so lookups by path and the
        // static references meet the new ones.
        world.destroyImmediate(hud.gameObject());
        world.destroyImmediate(*world.findPath("Main Camera"));
    }
}

TEST_F(RifleTest, AReloadTakesWhatTheReserveHoldsAndKeepsTheTotal) {
    struct Case {
        int32_t reserve;
        int32_t clip;
        int32_t reserveAfter;
    };
    // A clip holds 20: a reserve of 45 gives 20 and keeps 25, a reserve of 3 gives all 3, and a
    // reserve of exactly 20 ends at 0.
    for (const Case& c : {Case{3, 3, 0}, Case{45, 20, 25}, Case{20, 20, 0}}) {
        SCOPED_TRACE(c.reserve);
        UIcontrol& hud = makeHud();
        genericShooter& rifle = makeRifle();
        bringUp(rifle);
        settle();
        rifle.currentammo = 0;
        rifle.ammo = c.reserve;
        rifle.UpdateAmmoCount();
        // One frame is enough to notice the empty clip. The rounds move when the reload starts,
        // not when it ends, so the counts are checked while it is still running.
        world.stepFrames(1);
        EXPECT_TRUE(rifle.isreloading);
        EXPECT_FALSE(rifle.clipShell->activeSelf()) << "the magazine is out during the first half";
        EXPECT_FALSE(hud.Sniperscope->enabled());
        EXPECT_EQ(rifle.currentammo, c.clip);
        EXPECT_EQ(rifle.ammo, c.reserveAfter);
        // The label shows clip and reserve together, so loading does not change it: 20 and 25
        // still read 45.
        EXPECT_EQ(hud.AmmoCount->text, std::to_string(c.reserve));
        // About 0.3 s into the 0.5 s reload: past the middle, where the magazine returns, but
        // before the end.
        world.stepSeconds(0.5f * kReloadLength + 0.05f);
        EXPECT_TRUE(rifle.isreloading);
        EXPECT_TRUE(rifle.clipShell->activeSelf()) << "the magazine is back for the second half";
        settle();
        EXPECT_FALSE(rifle.isreloading);
        EXPECT_TRUE(rifle.clipShell->activeSelf());
        world.destroyImmediate(hud.gameObject());
        world.destroyImmediate(*world.findPath("Main Camera"));
    }
}

TEST_F(RifleTest, TheLastRoundWithAnEmptyReserveShowsTheOutOfAmmoHelp) {
    UIcontrol& hud = makeHud();
    genericShooter& rifle = makeRifle();
    bringUp(rifle);
    settle();
    EXPECT_FALSE(hud.G_OutOfAmmoHelp->activeSelf()) << "the HUD hides it on creation";
    // After the start-up the reserve is 0, so this round is the last one the rifle has.
    rifle.currentammo = 1;
    input().keyDown("F");
    // The trigger is held for four times the 0.25 s delay, so a second shot would have had time to
    // appear.
    world.stepSeconds(1.0f);
    EXPECT_EQ(shots->fireTimes.size(), 1u) << "an empty rifle does not fire";
    EXPECT_EQ(rifle.currentammo, 0);
    EXPECT_TRUE(hud.G_OutOfAmmoHelp->activeSelf());
    EXPECT_TRUE(engine::Log::contains("reload call currentammo=0"));
    EXPECT_EQ(hud.AmmoCount->text, "0");
    EXPECT_FALSE(rifle.isreloading) << "nothing to load, so no reload runs";

    // Pulling the trigger of the empty rifle only clicks.
    input().keyUp("F");
    world.stepFrames(1);
    // The shot's sound must have ended by now, or the count of 1 below could not be put down to
    // the click.
    EXPECT_EQ(sounds->oneShotCount(), 0);
    input().mouseButton(0, true);
    world.stepFrames(1);
    EXPECT_EQ(sounds->oneShotCount(), 1);
    EXPECT_EQ(shots->fireTimes.size(), 1u);

    // A pick-up refills the reserve: the next frame reloads, even right after a click on the empty rifle.
    input().mouseButton(0, false);
    // Only the reserve is raised; the rifle must find the empty clip and load these rounds without
    // a call from the pick-up.
    rifle.ammo = 20;
    world.stepFrames(1);
    EXPECT_EQ(rifle.currentammo, 20);
    EXPECT_TRUE(rifle.canfire);
}

TEST_F(RifleTest, HoldingTheTriggerFiresOncePerDelayAtMost) {
    for (const float delay : {0.1f, 0.25f, 0.5f}) {
        SCOPED_TRACE(delay);
        genericShooter& rifle = makeRifle();
        rifle.DelayForShoot = delay;
        bringUp(rifle);
        settle();
        input().keyDown("F");
        world.stepSeconds(2.0f);
        input().keyUp("F");
        world.stepFrames(1);
        const auto& times = shots->fireTimes;
        ASSERT_GE(times.size(), 2u);
        const double frameTime = world.frameTime();
        // Shots can only happen on frames, so a gap may run past the delay. At 60 frames a second
        // a delay of 0.25 s allows gaps up to 0.275 s, while the lower limit forgives rounding
        // alone.
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], delay - 1e-4) << "shot " << i;
            EXPECT_LE(times[i] - times[i - 1], delay + 1.5 * frameTime) << "shot " << i;
        }
        // The reserve is empty, so no reload can hide a miscount: the clip drops by one for each
        // recorded shot.
        EXPECT_EQ(rifle.currentammo, 20 - static_cast<int32_t>(times.size()));
        world.destroyImmediate(*world.findPath("Main Camera"));
    }
}

TEST_F(RifleTest, NoShotDuringAReloadAndNoneWithAnEmptyClip) {
    genericShooter& rifle = makeRifle();
    // The fire clip (0.2 s) outlasts the delay: the clip stays empty until it ends, and the trigger must wait.
    rifle.DelayForShoot = 0.1f;
    bringUp(rifle);
    settle();
    // One round loaded and three in reserve make four shots with a single reload between the first
    // and the second.
    rifle.currentammo = 1;
    rifle.ammo = 3;
    input().keyDown("F");
    int32_t lowest = rifle.currentammo;
    bool reloadingBefore = false;
    size_t shotsBefore = 0;
    double reloadStarted = -1.0;
    // Four seconds at 60 frames a second, ample for the first shot, the reload and the three shots
    // after it.
    for (int frame = 0; frame < 240; ++frame) {
        world.stepFrames(1);
        if (shots->fireTimes.size() > shotsBefore) {
            // The reload state of the frame before is used, because a reload may end and the held
            // trigger fire within the same frame.
            EXPECT_FALSE(reloadingBefore) << "a shot in frame " << frame << " during the reload";
        }
        // The negative start value means no reload seen yet, so only the first one is timed.
        if (rifle.isreloading && !reloadingBefore && reloadStarted < 0.0) {
            reloadStarted = world.time().time;
        }
        // Remembered after the checks above, so the next frame compares itself with this one.
        shotsBefore = shots->fireTimes.size();
        reloadingBefore = rifle.isreloading;
        lowest = std::min(lowest, rifle.currentammo);
    }
    EXPECT_EQ(shots->fireTimes.size(), 4u) << "one in the clip, three reloaded";
    ASSERT_FALSE(shots->fireTimes.empty());
    // The fire clip is 0.2 s long and plays at the rifle's fireAnimSpeed of 1.1.
    EXPECT_GE(reloadStarted, shots->fireTimes.front() + 0.2 / 1.1 - 1e-6) << "the reload waits for the fire clip";
    // The lowest count over the whole run shows that the clip does not drop below zero while the
    // trigger is held.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(rifle.currentammo, 0);
    EXPECT_EQ(rifle.ammo, 0);
}

TEST_F(RifleTest, AimingWaitsForTheReloadThenHidesTheRifleBehindTheScope) {
    UIcontrol& hud = makeHud();
    genericShooter& rifle = makeRifle();
    // Takes away the direct link to the player's controller; the canrun checks below still expect
    // the rifle to reach it.
    rifle.playerscript = nullptr;
    bringUp(rifle);
    ASSERT_TRUE(rifle.isreloading);
    UIcontrol::Enablezoom = true;
    // Six frames are 0.1 s, well inside the 0.5 s start-up reload, so the zoom request arrives
    // while the rifle is busy.
    world.stepFrames(6);
    EXPECT_EQ(rifle.nextField, rifle.normalFOV) << "no aiming during the reload";
    EXPECT_FALSE(sway->doaim);
    EXPECT_TRUE(player->canrun);
    EXPECT_TRUE(meshShown(rifle.Hands));
    EXPECT_FALSE(hud.Sniperscope->enabled());

    settle();
    // The zoom flag is still set from before, so aiming starts by itself once the reload is over.
    // nextField is the view angle the camera heads for.
    EXPECT_EQ(rifle.nextField, rifle.aimFOV);
    EXPECT_EQ(rifle.weaponnextfield, rifle.weaponaimFOV);
    EXPECT_TRUE(sway->doaim);
    EXPECT_FALSE(player->canrun);
    EXPECT_FALSE(meshShown(rifle.Hands));
    for (const auto& part : rifle.GunMesh) {
        EXPECT_FALSE(meshShown(part));
    }
    EXPECT_TRUE(hud.Sniperscope->enabled());
    // The camera may still be on its way to the aiming angle, so the test asks for a narrower view
    // rather than the final value.
    EXPECT_LT(camera->fieldOfView, 65.0f);
    EXPECT_EQ(CameraControllesAssaults::_targetFieldOfView, camera->fieldOfView);

    // A visible bullet in flight keeps the rifle drawn: the camera follows the bullet, not the scope.
    rifle.isBulletMoving = true;
    world.stepFrames(4);
    EXPECT_TRUE(meshShown(rifle.Hands));
    EXPECT_FALSE(hud.Sniperscope->enabled());

    // Back at the hip the scope goes 0.05 s later, not at once.
    rifle.isBulletMoving = false;
    world.stepFrames(4);
    ASSERT_TRUE(hud.Sniperscope->enabled());
    UIcontrol::Enablezoom = false;
    // Two frames are about 0.033 s, still short of the 0.05 s wait; the three after them bring it
    // to about 0.083 s.
    world.stepFrames(2);
    EXPECT_TRUE(hud.Sniperscope->enabled());
    world.stepFrames(3);
    EXPECT_FALSE(hud.Sniperscope->enabled());
    EXPECT_TRUE(meshShown(rifle.Hands));
    EXPECT_TRUE(player->canrun);
}

TEST_F(RifleTest, TheEleventhCaseReusesAnIdleOneOrIsSkipped) {
    genericShooter& rifle = makeRifle();
    bringUp(rifle);
    settle();
    // Enough for the twelve shots below, so no reload gets in between them.
    rifle.currentammo = 30;
    for (int i = 0; i < genericShooter::kMaxShells; ++i) {
        // Calling fire directly skips the trigger and its delay, so ten cases can be out at the
        // same time.
        rifle.fire();
        world.stepFrames(1);
    }
    ASSERT_EQ(rifle.Bulletshells.size(), 10u);
    EXPECT_EQ(objectsNamed("ShellCase").size(), 10u);
    for (const auto& shellCase : rifle.Bulletshells) {
        EXPECT_TRUE(shellCase->activeSelf());
    }

    // All ten still out: the eleventh shot ejects nothing.
    rifle.fire();
    world.stepFrames(1);
    EXPECT_EQ(objectsNamed("ShellCase").size(), 10u);

    // One back in the pool: the next shot sends that one out again from the port, without its old motion.
    engine::GameObject& idle = *rifle.Bulletshells[3];
    idle.setActive(false);
    // Puts the idle case far away, so finding it near the port proves it was moved back there. The
    // 0.5 allowance covers its flight during the one frame.
    idle.transform().setPosition({50.0f, 50.0f, 50.0f});
    rifle.fire();
    world.stepFrames(1);
    EXPECT_EQ(objectsNamed("ShellCase").size(), 10u);
    EXPECT_TRUE(idle.activeSelf());
    EXPECT_LT(engine::math::distance(idle.transform().position(), rifle.shellPos->transform().position()), 0.5f);
}

TEST_F(RifleTest, SwayFollowsFastTurnsAndHoldsStillWhilePaused) {
    genericShooter& rifle = makeRifle();
    bringUp(rifle);
    settle();
    engine::Transform& cam = camera->transform();
    const engine::Quat rest = rifleObject->transform().localRotation();

    world.time().timeScale = 0.0f;
    // The camera turns while time stands still, and the rifle must not react to it.
    cam.setEulerAngles({0.0f, 10.0f, 0.0f});
    world.stepFrames(1);
    EXPECT_EQ(rifleObject->transform().localRotation(), rest);

    world.time().timeScale = 1.0f;
    cam.setEulerAngles({0.0f, 20.0f, 0.0f});  // 10 degrees in one frame: 600 degrees a second
    world.stepFrames(1);
    EXPECT_FLOAT_EQ(sway->Ytilt, 15.0f);
    EXPECT_NE(rifleObject->transform().localRotation(), rest);

    sway->doaim = true;
    rifle.Ignorenow = true;  // keeps the rifle from rewriting doaim
    // The same 10 degree turn as before, so the results compare directly: 15 at the hip, 15 / 6 =
    // 2.5 while aiming.
    cam.setEulerAngles({0.0f, 30.0f, 0.0f});
    world.stepFrames(1);
    EXPECT_FLOAT_EQ(sway->Ytilt, 2.5f) << "a sixth of the tilt while aiming";
}

TEST_F(RifleTest, AReloadCutShortByAGunChangeResumesWhereItStood) {
    genericShooter& rifle = makeRifle();
    bringUp(rifle);
    settle();
    rifle.currentammo = 0;
    rifle.ammo = 10;
    world.stepFrames(1);
    ASSERT_TRUE(rifle.isreloading);
    world.stepSeconds(0.2f);
    rifleObject->setActive(false);
    // Longer than the entire reload clip, so a reload that kept counting while the rifle was away
    // would be over by now.
    world.stepSeconds(1.0f);
    rifleObject->setActive(true);
    // The clip had played for a little over 0.2 s, so 0.15 s more leaves it unfinished and the
    // 0.25 s after that carries it past 0.5 s.
    world.stepSeconds(0.15f);
    EXPECT_TRUE(rifle.isreloading) << "the clip had about 0.3 s left";
    world.stepSeconds(0.25f);
    EXPECT_FALSE(rifle.isreloading);
    EXPECT_TRUE(rifle.canaim);
    EXPECT_TRUE(rifle.clipShell->activeSelf());
    // The rounds were loaded when the reload began, so resuming it must not load them again.
    EXPECT_EQ(rifle.currentammo, 10) << "the rounds are counted once";
    EXPECT_EQ(rifle.ammo, 0);
}

TEST_F(RifleTest, AVisibleBulletHoldsTheNextShotAndDetachesItsFollower) {
    genericShooter& rifle = makeRifle();
    bringUp(rifle);
    settle();
    engine::GameObject& follower = world.createObject("BulletCam", rifleObject);
    follower.transform().setLocalPosition({0.0f, 0.1f, 1.0f});
    // Noted while the follower is still a child, to show later that detaching it keeps its place
    // in the world.
    const engine::Vec3 where = follower.transform().position();
    rifle.obj_BullettoFollow = &follower;
    rifle.fire();
    // Firing schedules OnShoot for later; creating the visible bullet must cancel that call, which
    // is what holds back the next shot.
    ASSERT_TRUE(rifle.isInvoking("OnShoot"));
    rifle.CreateBullet({0.0f, 0.0f, 50.0f});
    EXPECT_TRUE(rifle.isBulletMoving);
    EXPECT_FALSE(rifle.isInvoking("OnShoot"));
    // The follower is let go between 0.7 s and 0.8 s after the bullet appears, so the parent is
    // checked on both sides of that moment.
    world.stepSeconds(0.7f);
    EXPECT_EQ(follower.parent(), rifleObject);
    world.stepSeconds(0.1f);
    EXPECT_EQ(follower.parent(), nullptr);
    EXPECT_LT(engine::math::distance(follower.transform().position(), where), 1e-4f);
    EXPECT_TRUE(rifle.isBulletMoving) << "until the shot component's camera is done";
}

TEST_F(RifleTest, ALoweredRifleFiresAgainOnceBroughtBackUp) {
    genericShooter& rifle = makeRifle();
    bringUp(rifle);
    settle();
    rifle.doRetract();
    input().keyDown("F");
    // Twice the firing delay with the trigger held, so a rifle that ignored being lowered would
    // have fired.
    world.stepSeconds(0.5f);
    EXPECT_TRUE(shots->fireTimes.empty()) << "no firing while lowered";
    EXPECT_FALSE(rifle.canfire);

    rifle.doNormal();
    settle();  // the fresh clip goes in
    // The key has been down since before the rifle was raised, so the shot has to come from
    // holding it, not from a new press.
    world.stepSeconds(0.5f);
    EXPECT_FALSE(rifle.retract);
    EXPECT_TRUE(rifle.canfire);
    EXPECT_FALSE(shots->fireTimes.empty()) << "the held trigger fires once the rifle is up again";
}

TEST_F(RifleTest, AReloadMovesTheBasicTutorialPastItsFireStep) {
    Tutorial* tutorial = &makeBasicTutorial(1);
    genericShooter& rifle = makeRifle();
    // The start-up reload runs while the tutorial is at step 1 and must leave the step alone.
    bringUp(rifle);
    EXPECT_EQ(tutorial->count, 1) << "only at its fire step";
    settle();
    // Step 2 is the fire step: the next reload moves it to 3, shows text 3 and stops the fire
    // button from taking pointers.
    tutorial->count = 2;
    rifle.currentammo = 0;
    rifle.ammo = 5;
    world.stepFrames(1);
    EXPECT_EQ(tutorial->count, 3);
    EXPECT_EQ(shownText(*tutorial), 3);
    EXPECT_FALSE(tutorial->Shootbtn->raycastTarget);
}

}  // namespace
}  // namespace game
