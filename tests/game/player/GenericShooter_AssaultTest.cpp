// The assault rifle in the yard scene: automatic fire paced by "AnimCount", the fixed reload timings, aiming
// without the scope overlay, and a rifle put away in the middle of a reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/hud/UIcontrol.h"
#include "game/player/GenericShooter_Assault.h"
#include "game/player/playercontroller.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

// The tests load the yard themselves, some of them once per case, so `rifle()` can be used only
// after `loadYard`.
class AssaultRifle : public testing::PlayerFixture {
protected:
    GenericShooter_Assault& rifle() {
        GenericShooter_Assault* r = GenericShooter_Assault::myScript.get();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // Frames until `done` holds, at most `seconds`; the time it took.
    template <class F>
    float until(F done, float seconds) {
        // The condition is tested before each frame, so one that already holds takes no time. If
        // it never holds, the full limit comes back, 3 s or 180 frames for example, and the
        // caller's comparison fails.
        const float start = engine::Time::now();
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) {
            world.stepFrames(1);
        }
        return engine::Time::now() - start;
    }
};

TEST_F(AssaultRifle, StartsWithOneClipShownAndReadyAfterTheClipGoesIn) {
    loadYard();
    // The HUD shows clip and reserve added together, here 20 + 0.
    EXPECT_EQ(hud().AmmoCount->text, "20");
    EXPECT_EQ(rifle().currentammo, 20);
    EXPECT_EQ(rifle().ammo, 0);
    EXPECT_EQ(rifle().AnimCount(), GenericShooter_Assault::kReloading);
    const float ready = until([&] { return rifle().AnimCount() == GenericShooter_Assault::kIdle; }, 3.0f);
    EXPECT_NEAR(ready, 1.75f, 0.05f);
}

TEST_F(AssaultRifle, AHeldTriggerEmptiesAClipInAboutTwoSecondsThenReloadsAtOnce) {
    loadYard();
    world.stepSeconds(2.0f);
    rifle().ammo = 40;  // a pick-up's worth in reserve
    hud().Shootnow();  // the fire button held down
    std::vector<float> shots;
    int32_t last = rifle().currentammo;
    bool reloaded = false;
    // Six seconds are enough: about 2.2 s for the first clip, then 1.75 s of reloading before the
    // twenty-first shot.
    for (int i = 0; i < 60 * 6 && shots.size() < 21; ++i) {
        world.stepFrames(1);
        const int32_t now = rifle().currentammo;
        // A shot shows as a drop by one. The last round is the exception: firing it and refilling
        // happen in the same frame, so the count goes from 1 straight to 20 and 0 is never seen.
        if (now == last - 1 || (now == 20 && last == 1)) {
            shots.push_back(engine::Time::now());
        }
        if (now == 20 && last == 1) {
            reloaded = true;
            EXPECT_EQ(rifle().ammo, 20) << "the reload took a clip from the reserve in the same frame";
            EXPECT_EQ(rifle().AnimCount(), GenericShooter_Assault::kReloading);
            EXPECT_TRUE(rifle().isreloading);
        }
        last = now;
    }
    ASSERT_TRUE(reloaded);
    ASSERT_GE(shots.size(), 21u);
    EXPECT_NEAR(shots[19] - shots[0], 19 * 7 / 60.0f, 0.02f) << "a shot every 0.1 s, rounded up to whole frames";
    // The twenty-first shot waits for the clip to go in: 1.75 s, not the 1.35 s of the reload flag.
    EXPECT_NEAR(shots[20] - shots[19], 1.75f, 0.05f);
}

TEST_F(AssaultRifle, TheLastRoundReloadsWhatTheReserveHoldsAndOnlyAnEmptyRifleAsksForAmmunition) {
    struct Case {
        int32_t reserve;
        int32_t clipAfter;
        int32_t reserveAfter;
        bool help;
    };
    // The reserve gives at most one clip: 40 leaves 20, 5 goes in whole as a short clip, and 0
    // leaves the rifle empty and brings up the help.
    for (const Case c : {Case{40, 20, 20, false}, Case{5, 5, 0, false}, Case{0, 0, 0, true}}) {
        SCOPED_TRACE(c.reserve);
        loadYard();
        world.stepSeconds(2.0f);
        ASSERT_TRUE(hud().G_OutOfAmmoHelp);
        ASSERT_FALSE(hud().G_OutOfAmmoHelp->activeSelf());
        rifle().ammo = c.reserve;
        // With one round left, a single frame of firing is enough to reach the reload.
        rifle().currentammo = 1;
        hud().Shootnow();
        world.stepFrames(1);  // the last round of the clip
        // The trigger is released so that nothing more is fired while the counts are compared.
        hud().StopShoot();
        EXPECT_EQ(rifle().currentammo, c.clipAfter);
        EXPECT_EQ(rifle().ammo, c.reserveAfter);
        EXPECT_EQ(hud().AmmoCount->text, std::to_string(c.clipAfter + c.reserveAfter));
        EXPECT_EQ(hud().G_OutOfAmmoHelp->activeSelf(), c.help);
    }
}

TEST_F(AssaultRifle, NoShotWhileTheMagazineIsOutOrGoingIn) {
    loadYard();
    world.stepSeconds(2.0f);
    rifle().ammo = 40;
    rifle().currentammo = 1;
    hud().Shootnow();  // the fire button held down
    world.stepFrames(1);  // the last round: the reload starts
    // The count is full as soon as the reload starts, long before the rifle can fire, so any shot
    // let through too early would show as a drop below 20.
    ASSERT_EQ(rifle().currentammo, 20);
    const float reloadStart = engine::Time::now();
    for (int i = 0; i < 120; ++i) {
        world.stepFrames(1);
        const float t = engine::Time::now() - reloadStart;
        if (t < 1.7f) {
            ASSERT_EQ(rifle().currentammo, 20) << "at " << t << " s, AnimCount " << rifle().AnimCount();
        }
        // `isreloading` clears at 1.35 s but the clip is in only at 1.75 s. In this window the
        // flag no longer holds fire back, and `AnimCount` has to.
        if (t > 1.4f && t < 1.7f) {
            EXPECT_FALSE(rifle().isreloading);
            EXPECT_EQ(rifle().AnimCount(), GenericShooter_Assault::kInsertingClip);
        }
    }
    EXPECT_LT(rifle().currentammo, 20) << "firing resumed after 1.75 s";
}

TEST_F(AssaultRifle, AimingHidesTheRifleButNeverShowsTheScope) {
    loadYard();
    world.stepSeconds(2.0f);
    UIcontrol::Enablezoom = true;
    // The time lets the field of view finish easing to `aimFOV`; the same wait is needed on the
    // way back to `normalFOV`.
    world.stepSeconds(1.5f);
    EXPECT_FALSE(hud().Sniperscope->enabled());
    for (const auto& part : rifle().GunMesh) {
        EXPECT_FALSE(part->getComponent<engine::MeshRenderer>()->enabled());
    }
    EXPECT_FALSE(player().canrun);
    auto* camera = object("Player/CameraRig/Main Camera").getComponent<engine::Camera>();
    EXPECT_NEAR(camera->fieldOfView, rifle().aimFOV, 0.5f);
    UIcontrol::Enablezoom = false;
    world.stepSeconds(1.5f);
    EXPECT_TRUE(rifle().GunMesh.front()->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_NEAR(camera->fieldOfView, rifle().normalFOV, 0.5f);
}

TEST_F(AssaultRifle, ALoweredRifleFiresAgainOnceBroughtBackUp) {
    loadYard();
    world.stepSeconds(2.0f);
    rifle().doRetract();
    hud().Shootnow();  // the fire button held down
    // Half a second would cost several rounds at one shot every 7 frames, so an unchanged count
    // means that firing is blocked.
    world.stepSeconds(0.5f);
    EXPECT_EQ(rifle().currentammo, 20) << "no firing while lowered";

    rifle().doNormal();
    // Raising the rifle puts a clip in first, which takes 1.75 s; the rest of the 2 s leaves time
    // for at least one shot.
    world.stepSeconds(2.0f);  // the fresh clip goes in
    EXPECT_FALSE(rifle().retract);
    EXPECT_TRUE(rifle().canfire);
    EXPECT_LT(rifle().currentammo, 20) << "the held trigger fires once the rifle is up again";
}

TEST_F(AssaultRifle, ARiflePutAwayMidReloadFinishesItsReloadWhenTakenBack) {
    loadYard();
    // The yard starts with the rifle loading its first clip, so no shots are needed to get into a
    // reload.
    ASSERT_TRUE(rifle().isreloading);
    GenericShooter_Assault& first = rifle();
    world.stepSeconds(0.5f);
    player().ChangeGun();  // away to the sniper rifle mid-reload
    // Longer than the whole reload, but spent with the rifle put away. Two frames after its return
    // the reload must be over, with the flag cleared, aiming allowed and the clip visible, or the
    // rifle would stay locked.
    world.stepSeconds(3.0f);
    player().ChangeGun();  // and back
    world.stepFrames(2);
    // Changing guns brings back the same script object, so its state from before the change is
    // still there.
    EXPECT_EQ(&rifle(), &first);
    EXPECT_FALSE(rifle().isreloading);
    EXPECT_TRUE(rifle().canaim);
    EXPECT_TRUE(rifle().clipShell->activeSelf());
    hud().Shootnow();  // the fire button held down
    world.stepFrames(2);
    // Exactly one round, since the next shot is due only 7 frames after the first.
    EXPECT_EQ(rifle().currentammo, 19);
}

}  // namespace
}  // namespace game
