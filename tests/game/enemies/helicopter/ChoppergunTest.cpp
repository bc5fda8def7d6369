// The gunship in flight: it patrols until shot, then closes in and fires bursts at the player with reload pauses,
// stops when the player is dead, smokes from half its health, burns from a quarter and falls at none.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/console/Console.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/DebugKeys.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/enemies/helicopter/SetChoppersetup.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Poolmanager.h"
#include "game/player/playercontroller.h"
#include "squadai/Projectile.h"
#include "tests/game/enemies/helicopter/GunshipFixture.h"

namespace game::testing {
namespace {

// Flies gunships in the fixture's yard and follows their states: Patrol until a hit, Shoot and
// Refillmode in turn, back to Patrol when the player dies, Dead at no health. Hits are CheckHealth
// messages sent from the hull, time passes in whole frames through runFor, and results are read
// from public fields, the player's hitpoints and the kill count in UIcontrol. Tests of movement
// first drop the pending Changepoint call or lengthen the burst, so that one leg or one attack
// runs undisturbed. This helper counts an empty reference as not shown.
bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

class ChoppergunTest : public GunshipFixture {};

TEST_F(ChoppergunTest, SmokeFromTheTenthHitFireFromTheFifteenthDeathOnTheTwentieth) {
    struct Case {
        int hits;
        bool smoke;
        bool fire;
        bool dead;
    };
    // A hit takes 5 of 100, and the rows stand on both sides of each threshold. Nine hits leave 55
    // and ten leave 50, half, where smoke starts; fourteen leave 30 and fifteen leave 25, a
    // quarter, where fire starts; nineteen leave 5 and twenty leave 0.
    const std::vector<Case> cases = {
        {1, false, false, false},  {9, false, false, false},  {10, true, false, false},
        {14, true, false, false},  {15, true, true, false},   {19, true, true, false},
        {20, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hits << " hits");
        // A new yard for each row, so hits do not add up from one row to the next and the kill
        // count starts at 0.
        loadGunshipYard();
        Choppergun& gun = gunship();
        ASSERT_EQ(gun.Health, 100);
        ASSERT_EQ(gun.Initialhealth, 100);
        hit(gun, c.hits);
        EXPECT_EQ(gun.Health, 100 - 5 * c.hits);
        EXPECT_EQ(shown(gun._smokeobj), c.smoke);
        EXPECT_EQ(shown(gun._Fireobj), c.fire);
        EXPECT_EQ(gun.Isdead, c.dead);
        EXPECT_EQ(gun._state == Chopperstatus::Dead, c.dead);
        EXPECT_EQ(shown(gun._Explosionobj), c.dead);
        // A living gunship has no body and is moved by its own code; the body added at death is
        // what lets physics pull it down.
        EXPECT_EQ(gun.gameObject().getComponent<engine::Rigidbody>() != nullptr, c.dead);
        EXPECT_EQ(shown(gun._Shootdirectonobj), !c.dead);
        EXPECT_EQ(UIcontrol::Noofenemieskilled, c.dead ? 1 : 0);
    }
}

TEST_F(ChoppergunTest, TheWreckFallsCountsOnceAndItsFiresGoOutFiveSecondsLater) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    hit(gun, 20);
    const float height = gun.transform().position().y;
    runFor(2.0f);
    EXPECT_LT(gun.transform().position().y, height - 5.0f) << "a wreck with a body falls";
    hit(gun, 3);  // the wreck is hit again as it falls
    // Death is counted once however often the wreck is struck; otherwise shots at a falling wreck
    // could fill the level's target.
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_EQ(gun._Thisaudio->clip, "explosion");
    EXPECT_FALSE(gun._Thisaudio->loop);
    // This ends 7.2 s after the fatal hit and 5.2 s after the last hit on the wreck, past five
    // seconds by either measure.
    runFor(5.2f);
    EXPECT_FALSE(shown(gun._smokeobj));
    EXPECT_FALSE(shown(gun._Fireobj));
    // The tolerance allows for the size of the hull, as the position is that of the object's
    // origin and not of its underside.
    EXPECT_NEAR(gun.transform().position().y, 0.0f, 3.0f) << "the wreck lies on the ground";
}

TEST_F(ChoppergunTest, AGunshipNeverShotPatrolsItsWaypointsAndNeverFires) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    ASSERT_EQ(gun._Allpoints.size(), 4u);
    for (const auto& point : gun._Allpoints) {
        ASSERT_TRUE(point);
        // Way-points parented to the gunship would travel with it, and it could not get any nearer
        // to them.
        EXPECT_FALSE(point->transform().isChildOf(gun.transform())) << "the way-points stay in the world";
    }
    // A change of target during the run would bend the path, and the straight distance measured
    // below would fall short of 5 s times 2 units, 10.
    gun.cancelInvoke("Changepoint");  // one leg of the patrol
    const float health = playerHitpoints();
    const engine::Vec3 start = gun.transform().position();
    ASSERT_TRUE(gun.Movepos);
    const engine::Vec3 target = gun.Movepos->transform().position();
    runFor(5.0f);
    const engine::Vec3 now = gun.transform().position();
    EXPECT_NEAR(engine::math::distance(start, now), 10.0f, 0.2f) << "2 units a second";
    EXPECT_LT(engine::math::distance(now, target), engine::math::distance(start, target));
    runFor(20.0f);
    EXPECT_EQ(gun._state, Chopperstatus::Patrol);
    EXPECT_FALSE(gun.Isshooting);
    EXPECT_FLOAT_EQ(playerHitpoints(), health);
    EXPECT_FALSE(shown(gun._Lookset1));
}

TEST_F(ChoppergunTest, PatrolStopsAtTheWaypointAndHoversWithoutOne) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    gun.cancelInvoke("Changepoint");
    // At 2 units a second the point 1.5 units away is reached after 0.75 s, so the rest of the 2 s
    // run would show an overshoot.
    const engine::Vec3 point = gun.transform().position() + engine::Vec3(1.5f, 0.0f, 0.0f);
    gun.Movepos->transform().setPosition(point);
    runFor(2.0f);
    EXPECT_NEAR(engine::math::distance(gun.transform().position(), point), 0.0f, 1e-3f) << "never past the point";
    // With no way-points left to choose from, Changepoint has to empty Movepos; if the old target
    // stayed, the hover below would prove nothing.
    gun._Allpoints.clear();
    gun.Changepoint();
    EXPECT_FALSE(gun.Movepos);
    runFor(1.0f);
    EXPECT_NEAR(engine::math::distance(gun.transform().position(), point), 0.0f, 1e-3f) << "it hovers";
}

TEST_F(ChoppergunTest, OneHitStartsBurstsAtThePlayerWithReloadPauses) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    // Set before the hit, which starts the burst. A 2 s burst and a 1.5 s reload put the end of
    // the pause near 3.5 s; the checks below fall at 0.1, 1.9, 2.1, 3.3 and 3.7 s after the hit.
    gun.Shoottimer = 2.0f;
    gun.Reloadtime = 1.5f;
    const float health = playerHitpoints();
    hit(gun);
    EXPECT_EQ(gun._state, Chopperstatus::Shoot);
    EXPECT_TRUE(gun.Isshooting);
    EXPECT_TRUE(shown(gun._Lookset1));
    EXPECT_TRUE(shown(gun._Lookset2));
    runFor(0.1f);
    EXPECT_TRUE(shown(gun._Shootparticles[0]));
    runFor(1.8f);
    ASSERT_EQ(gun._state, Chopperstatus::Shoot);
    // Four shots fit in 1.9 s because the first comes early: one at about 0.1 s is followed by
    // others near 0.6, 1.1 and 1.6 s.
    EXPECT_FLOAT_EQ(playerHitpoints(), health - 5.0f * 4.0f) << "a shot every 0.5 s, each 5 damage";
    runFor(0.2f);
    EXPECT_EQ(gun._state, Chopperstatus::Refillmode);
    EXPECT_FALSE(shown(gun._Shootparticles[0]));
    // The pause must end the repeating shot call as well as hide the muzzle effect, or damage
    // would go on during the reload.
    EXPECT_FALSE(gun.isInvoking("Shootraycastnow"));
    // Read here rather than worked out, so the check on the pause does not depend on how many
    // shots the end of the burst let through.
    const float reloadStart = playerHitpoints();
    runFor(1.2f);
    EXPECT_EQ(gun._state, Chopperstatus::Refillmode);
    EXPECT_FLOAT_EQ(playerHitpoints(), reloadStart) << "no shot while reloading";
    runFor(0.4f);
    EXPECT_EQ(gun._state, Chopperstatus::Shoot);
    EXPECT_LT(playerHitpoints(), reloadStart);
}

TEST_F(ChoppergunTest, ItsTracersFlyFromTheMuzzlesAndGoOutWithoutHurtingAnyone) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    const float health = playerHitpoints();
    hit(gun);
    runFor(0.15f);  // the first tracer leaves at 0.1 s
    Poolmanager& pools = *Poolmanager::Obj;
    // The pools are indexed by effect type, so the enumerator is cast to reach the one for rifle
    // bullets.
    const auto& tracers = pools.Allbulletobjects[static_cast<size_t>(Poolmanager::EffectType::Riflebullets)];
    ASSERT_FALSE(tracers.Objectpool.empty());
    // Pooled tracers are switched off and kept, not destroyed, so this reference still holds after
    // the tracer has gone out.
    engine::GameObject& tracer = *tracers.Objectpool.front();
    ASSERT_TRUE(tracer.activeSelf());
    const engine::Vec3 from = tracer.transform().position();
    runFor(0.1f);
    // More than 10 units in 0.1 s is a speed above 100 units a second.
    EXPECT_GT(engine::math::distance(tracer.transform().position(), from), 10.0f) << "a tracer flies";
    runFor(2.0f);
    EXPECT_FALSE(tracer.activeSelf()) << "and goes back to its pool";
    EXPECT_EQ(tracer.getComponent<squadai::Projectile>()->damage, 0.0f);
    const float lost = health - playerHitpoints();
    // Needed beside the next check, since a loss of 0 would also leave no remainder.
    EXPECT_GT(lost, 0.0f);
    // A loss of 25 is five shots and leaves 0, while 27 would leave 2 and show that something else
    // had hurt the player.
    EXPECT_FLOAT_EQ(std::fmod(lost, 5.0f), 0.0f) << "only the gunship's ray hurts, 5 a shot";
}

TEST_F(ChoppergunTest, AnAttackingGunshipClosesInToHoverFiftyUnitsOffThePlayer) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    // The burst outlasts the 15 s flight, so no reload breaks into the approach. The raised
    // hitpoints keep the player alive all that time, since a dead player would send the gunship
    // back to patrol.
    gun.Shoottimer = 100.0f;
    player().hitpoints = 1.0e6f;
    hit(gun);
    runFor(15.0f);
    const engine::Vec3 offset = gun.transform().position() - player().transform().position();
    // 50 units on each axis make a straight distance of about 87, 50 times the root of 3.
    EXPECT_NEAR(offset.x, 50.0f, 1.0f);
    EXPECT_NEAR(offset.y, 50.0f, 1.0f);
    EXPECT_NEAR(offset.z, 50.0f, 1.0f);
    const engine::Vec3 toPlayer = engine::math::normalized(player().transform().position() - gun.transform().position());
    const engine::Vec3 heading = gun.transform().forward();
    // Height is left out of both directions, because the gunship hovers far above the player and
    // only its turn about the vertical is judged. A cosine above 0.99 allows about 8 degrees of
    // error.
    EXPECT_GT(engine::math::dot(engine::math::normalized(engine::Vec3(heading.x, 0, heading.z)),
                                engine::math::normalized(engine::Vec3(toPlayer.x, 0, toPlayer.z))),
              0.99f)
        << "it faces the player";
}

TEST_F(ChoppergunTest, ItsOwnHullDoesNotStopItsShots) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    // Behind the gunship, so that the shot crosses its fuselage on the way to the player.
    const engine::Vec3 centre = gun.transform().position();
    const engine::Vec3 away = engine::math::normalized(centre - player().transform().position());
    // Six units beyond the centre, on the line from the player. A ray that ended at the gunship's
    // own collider would leave the hitpoints unchanged.
    gun._Shootdirectonobj->transform().setPosition(centre + away * 6.0f);
    const float health = playerHitpoints();
    // Called directly, so exactly one shot is fired without starting an attack.
    gun.Shootraycastnow();
    EXPECT_FLOAT_EQ(playerHitpoints(), health - 5.0f);
}

TEST_F(ChoppergunTest, ADeadPlayerEndsTheAttackUntilTheGunshipIsHitAgain) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    hit(gun);
    runFor(0.6f);
    // Only the flag is set and the hitpoints stay as they are, so they can still show later
    // whether a shot landed.
    player().IsDead = true;
    // Longer than the 0.5 s between shots, so at least one shot falls due while the player counts
    // as dead.
    runFor(0.6f);
    EXPECT_EQ(gun._state, Chopperstatus::Patrol);
    EXPECT_FALSE(gun.Isshooting);
    EXPECT_FALSE(shown(gun._Lookset1));
    EXPECT_FALSE(gun.isInvoking("Shootraycastnow"));
    // The player is brought back to show that the attack was ended and not merely paused: 3 s
    // without a new hit must cost nothing.
    player().IsDead = false;
    const float health = playerHitpoints();
    runFor(3.0f);
    EXPECT_FLOAT_EQ(playerHitpoints(), health) << "no attack without a new hit";
    hit(gun);
    EXPECT_EQ(gun._state, Chopperstatus::Shoot);
    runFor(0.2f);
    EXPECT_LT(playerHitpoints(), health);
}

TEST_F(ChoppergunTest, TheRotorSoundIsPlacedInTheWorldAndTheRotorsTurn) {
    loadGunshipYard();
    Choppergun& gun = gunship();
    engine::AudioSource& rotor = *gun._Thisaudio;
    EXPECT_FLOAT_EQ(rotor.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(rotor.dopplerLevel, 0.0f);
    EXPECT_FLOAT_EQ(rotor.minDistance, 15.0f);
    EXPECT_FLOAT_EQ(rotor.maxDistance, 20.0f);
    EXPECT_EQ(rotor.clip, "rotor");
    EXPECT_TRUE(rotor.loop);
    EXPECT_TRUE(rotor.isPlaying());
    for (const char* name : {"MainRotor", "TailRotor"}) {
        engine::Transform* part = gun.transform().find(name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Quat before = part->localRotation();
        // Three frames are 0.05 s, so 10 degrees means more than 200 degrees a second. The run is
        // kept short because the angle between two rotations cannot tell a full turn from none.
        world.stepFrames(3);
        EXPECT_GT(engine::math::angleBetween(before, part->localRotation()), 10.0f) << name;
    }
    engine::GameObject& hull = gun.transform().find("HullCollider")->gameObject();
    EXPECT_EQ(hull.layer(), 10);
    EXPECT_TRUE(hull.compareTag("Helicopter"));
}

TEST_F(ChoppergunTest, TheSKeySendsEveryGunshipOnlyWithTheDebugKeysAndTheConsoleAlways) {
    loadGunshipYard();
    // The yard's default count of 2 sends one gunship at the start; this sends the second, so that
    // "every gunship" means more than one.
    spawner().CreateChopperNow();
    world.stepFrames(1);
    std::vector<Choppergun*> guns;
    for (auto* g : world.findObjectsOfType<Choppergun>()) {
        guns.push_back(g);
    }
    ASSERT_EQ(guns.size(), 2u);
    input().keyTap("S");
    world.stepFrames(2);
    for (Choppergun* g : guns) {
        EXPECT_EQ(g->_state, Chopperstatus::Patrol);
    }
    // The switch is global to the program, not part of the scene. It is turned off again below,
    // and the fixture's destructor does so even when the test stops early.
    debugkeys::setEnabled(true);
    input().keyTap("S");
    world.stepFrames(2);
    for (Choppergun* g : guns) {
        EXPECT_EQ(g->_state, Chopperstatus::Shoot);
        EXPECT_TRUE(g->Isshooting);
    }

    // The new yard puts its gunship back on patrol with the keys off, so only the console call can
    // be what makes it attack.
    loadGunshipYard();
    debugkeys::setEnabled(false);
    std::ostringstream out;
    std::ostringstream err;
    engine::Console console(world, out, err);
    engine::addEngineCommands(console);
    EXPECT_EQ(console.execute("call Choppergun.Allattacknow"), engine::RunResult::Ok) << err.str();
    EXPECT_EQ(gunship()._state, Chopperstatus::Shoot);
}

}  // namespace
}  // namespace game::testing
