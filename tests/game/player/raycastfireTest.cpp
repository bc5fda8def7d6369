/*
 * Fires a rifle's shot component at boxes placed in a small scene and checks what each hit causes:
 * damage, messages, blood, coins, impact marks, crosshair colour and the shooting flag. The
 * fixture builds a player and an inactive firing point; a test places its targets, activates the
 * point so that a first frame reads the player and fills the pools, and then fires. Results come
 * back through the recorders on the targets and through statics of the HUD, final-bullet and shot
 * classes. Those statics outlive the targets, so loops that reuse one scene reset them where a
 * case depends on it. The aiming tests step frames in place of firing, because the crosshair is
 * refreshed as frames pass.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/civilians/CheckCivilian.h"
#include "game/enemies/civilians/CivilianController.h"
#include "game/enemies/targets/BoxMover.h"
#include "game/enemies/targets/MoveObject.h"
#include "game/hud/UIcontrol.h"
#include "game/player/BulletHit.h"
#include "game/player/Finalbullet.h"
#include "game/player/Poolmanager.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

using testing::FakeHitBox;

class ShotTest : public testing::RifleFixture {
protected:
    ShotTest() {
        engine::GameObject& playerObject = world.createObject("Player");
        player = playerObject.addComponent<playercontroller>();
        player->Assignweapondamagevalue = 25;
        engine::GameObject& point = world.createObject("FirePoint");
        point.transform().setPosition({0.0f, 1.5f, 0.0f});
        // Deactivated before the component is added, so its first frame waits until the test has
        // set up targets, camera and projectile count.
        point.setActive(false);
        shot = point.addComponent<raycastfire>();
        shot->impactnormal = "ImpactMark";
        shot->impactnormalparticle = "ImpactParticles";
        shot->BloodPart2 = "BloodSplash";
    }

    // Brings the shot component up (its first frame reads the player and the HUD and fills its pools).
    void ready() {
        shot->gameObject().setActive(true);
        world.stepFrames(1);
    }

    // A target straight down the firing line.
    engine::GameObject& ahead(std::string name, float z = 20.0f, engine::GameObject* parent = nullptr, int layer = 0) {
        // The box is 0.2 deep, so its front face lies 0.1 before z: at the default 20 a ray meets
        // it at 19.9. The centre is at the firing point's height.
        return box(std::move(name), {0.0f, 1.5f, z}, {2.0f, 2.0f, 0.2f}, parent, layer);
    }

    // An agent root with one body part straight ahead, carrying a hit box of the given side.
    FakeHitBox& agentPart(const char* partName, bool enemy, const char* rootTag = "Untagged") {
        // The root stands on the ground at z 20 while the part hangs at height 1.5, so a test can
        // tell whether a position was taken from the agent or from the part that was hit.
        engine::GameObject& root = world.createObject("Agent");
        root.setTag(rootTag);
        root.transform().setPosition({0.0f, 0.0f, 20.0f});
        engine::GameObject& part = ahead(partName, 20.0f, &root);
        part.setTag("HitBox");
        auto* hitBox = part.addComponent<FakeHitBox>();
        hitBox->IsAITeam = enemy;
        return *hitBox;
    }

    // Counts by each object's own active flag. Inactive pool members are in the list of named
    // objects too, which is why the size of that list alone gives the size of a pool and not its
    // use.
    size_t activeNamed(std::string_view name) const {
        const auto all = objectsNamed(name);
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](auto* o) { return o->activeSelf(); }));
    }

    // Both point at components that belong to the world; the fixture does not free them.
    playercontroller* player = nullptr;
    raycastfire* shot = nullptr;
};

TEST_F(ShotTest, AScriptedSoldierHearsOfAHeadOrABodyHitButNotBoth) {
    struct Case {
        const char* part;
        const char* tag;
        const char* message;
        size_t blood;
    };
    const Case cases[] = {{"Head", "Head", "CheckHeadShot", 0}, {"Body", "Untagged", "CheckHealth", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Clears the final-bullet target that the head case leaves behind, so each case starts
        // from none.
        engine::resetStatics();
        engine::GameObject& soldier = world.createObject("Soldier");
        soldier.setLayer(10);
        auto* heard = soldier.addComponent<testing::MessageLog>();
        engine::GameObject& part = ahead(c.part, 20.0f, &soldier, 10);
        part.setTag(c.tag);
        // Only the first pass needs this; the component then stays up for the second.
        if (!shot->gameObject().activeSelf()) {
            ready();
        }
        // Blood is compared as a difference, so splashes already in the scene do not count towards
        // this shot.
        const size_t bloodBefore = objectsNamed("BloodSplash").size();
        shot->fire();
        // The whole list is compared, so a head hit that also sent the body message would fail,
        // and so would a message sent twice.
        EXPECT_EQ(heard->received, std::vector<std::string>{c.message});
        EXPECT_EQ(objectsNamed("BloodSplash").size() - bloodBefore, c.blood);
        if (std::string_view(c.tag) == "Head") {
            EXPECT_EQ(Finalbullet::Hitobj.get(), &part);
        }
        // Removed at once and not at the end of a frame, because the next soldier stands in the
        // same place.
        world.destroyImmediate(soldier);
    }
}

TEST_F(ShotTest, AnEnemyBodyHitDealsTwiceTheGunsDamage) {
    FakeHitBox& hitBox = agentPart("Chest", true);
    ready();
    EXPECT_EQ(shot->Damagevalue, 25) << "read from the player on the first frame";
    shot->fire();
    ASSERT_EQ(hitBox.damage.size(), 1u);
    // 25 from the player's gun, doubled, gives 50, and the force carries the same figure.
    EXPECT_FLOAT_EQ(hitBox.damage[0].amount, 50.0f);
    EXPECT_FLOAT_EQ(hitBox.damage[0].force, 50.0f);
    EXPECT_EQ(hitBox.damage[0].direction, engine::Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(hitBox.damage[0].byPlayer);
    EXPECT_EQ(Finalbullet::Hitobj.get(), &hitBox.gameObject());
    // This is the agent root's position on the ground, not the chest's at height 1.5. The camera
    // position on the next line is the firing point's own.
    EXPECT_EQ(Finalbullet::Finalcharacterpos, engine::Vec3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(Finalbullet::Finalcampos, engine::Vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(objectsNamed("BloodSplash").size(), 1u);
    EXPECT_EQ(UIcontrol::Noofheadshots, 0);
}

// The rifle's firing point sits below and beside the aiming camera, as in the player's rig. An agent in cover
// shows his head over the cover's top: the crosshair is on it, so the shot must strike it at every range.
TEST_F(ShotTest, AHeadOverCoverTakesTheShotWhereTheCrosshairPointsAtEveryRange) {
    engine::GameObject& eye = world.createObject("Main Camera");
    eye.transform().setPosition({0.0f, 1.67f, 0.0f});
    shot->Cam = eye.addComponent<engine::Camera>();
    shot->transform().setPosition({0.2f, 1.5f, 1.2f});
    ready();
    for (const float range : {6.0f, 15.0f, 25.0f, 40.0f}) {
        SCOPED_TRACE(range);
        // The cover's top is at 0.8 plus 0.8, or 1.6, and the head spans 1.625 to 1.875, so only a
        // narrow gap separates them. The eye at 1.67 looks over the top. The muzzle at 1.5 does
        // not: a ray from it parallel to the view would still be below 1.6 at the cover, even at
        // range 40, and would stop there.
        box("Cover", {0.0f, 0.8f, range - 1.0f}, {3.0f, 1.6f, 0.3f});
        engine::GameObject& root = world.createObject("Agent");
        engine::GameObject& head = box("NeckHead", {0.0f, 1.75f, range}, {0.25f, 0.25f, 0.25f}, &root);
        head.setTag("HitBox");
        auto* hitBox = head.addComponent<FakeHitBox>();
        const engine::Quat view = engine::math::lookRotation(head.transform().position() - eye.transform().position());
        eye.transform().setRotation(view);
        shot->transform().setRotation(view);  // the muzzle's line runs beside the view's, as the rifle's does
        shot->fire();
        // One entry means the shot reached the head, so the ray must be led to the point under the
        // crosshair and not simply along the muzzle.
        EXPECT_EQ(hitBox->damage.size(), 1u);
        world.destroyImmediate(root);
        // Agent and cover both go before the next range, or the nearer cover would stand in the
        // way of the farther head.
        world.destroyImmediate(*world.find("Cover"));
    }
}

TEST_F(ShotTest, AHeadShotOnAnAgentCountsOncePerScene) {
    UIcontrol& hud = makeHud();
    FakeHitBox& hitBox = agentPart("NeckHead", true);
    ready();
    shot->fire();
    EXPECT_EQ(UIcontrol::Noofheadshots, 1);
    // The first head shot also changes the part's name, from NeckHead to NeckHeadshot.
    EXPECT_EQ(hitBox.gameObject().name(), "NeckHeadshot");
    EXPECT_TRUE(hud.Headshotobj->activeSelf());
    // Hidden by hand, so that a second announcement would show up as the object being active
    // again.
    hud.Headshotobj->setActive(false);
    shot->fire();
    EXPECT_EQ(UIcontrol::Noofheadshots, 1);
    EXPECT_FALSE(hud.Headshotobj->activeSelf());
    EXPECT_EQ(hitBox.damage.size(), 2u) << "the second hit still wounds";
}

TEST_F(ShotTest, AFriendlyHitChangesNothingUnlessItIsACivilian) {
    struct Case {
        const char* name;
        const char* partTag;
        const char* rootTag;
        bool civilianHurt;
    };
    // HitBox and Hitbox differ only in one capital but are two separate tags, and a civilian may
    // carry either on his parts. In both cases it is the root's civilian tag that decides whether
    // he is hurt.
    const Case cases[] = {
        {"friendly agent", "HitBox", "Untagged", false},
        {"civilian with a package hit box", "HitBox", "civilian", true},
        {"civilian body part", "Hitbox", "civilian", true},
        {"body part of no civilian", "Hitbox", "Untagged", false},
    };
    ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::resetStatics();
        FakeHitBox& hitBox = agentPart("NeckHead", false, c.rootTag);
        hitBox.gameObject().setTag(c.partTag);
        // Every agent gets this component, even those not tagged as civilians, so the test shows
        // that the tag is asked for and the component's presence alone is not enough.
        auto* civilian = hitBox.gameObject().parent()->addComponent<CivilianController>();
        shot->fire();
        EXPECT_TRUE(hitBox.damage.empty());
        EXPECT_EQ(UIcontrol::Noofheadshots, 0);
        EXPECT_EQ(hitBox.gameObject().name(), "NeckHead");
        // No friendly hit, not even one that kills a civilian, may become the target of the
        // final-bullet scene.
        EXPECT_EQ(Finalbullet::Hitobj.get(), nullptr);
        EXPECT_EQ(Finalbullet::Finalcharacterpos, engine::Vec3(0.0f));
        EXPECT_EQ(civilian->isdie, c.civilianHurt);
        EXPECT_EQ(civilian->dir, c.civilianHurt ? engine::Vec3(0.0f, 0.0f, 1.0f) : engine::Vec3(0.0f));
        world.destroyImmediate(*hitBox.gameObject().parent());
    }
}

TEST_F(ShotTest, ABalloonPaysTwoToFourHundredCoinsEvenWithoutItsMover) {
    UIcontrol& hud = makeHud();
    engine::GameObject& balloon = ahead("Balloon");
    balloon.setTag("Baloon");
    ready();
    // The starting values lie outside the range on the opposite sides, so the first payment
    // replaces both.
    int32_t lowest = 1000;
    int32_t highest = 0;
    // Without its mover the balloon stays where it is, so all 200 shots hit it and each gives one
    // draw.
    for (int i = 0; i < 200; ++i) {
        const int32_t before = UIcontrol::TotalBonusCoins;
        shot->fire();
        const int32_t coins = UIcontrol::TotalBonusCoins - before;
        lowest = std::min(lowest, coins);
        highest = std::max(highest, coins);
        EXPECT_EQ(hud.BonusCoinText->text, std::to_string(coins));
    }
    EXPECT_GE(lowest, 200);
    EXPECT_LE(highest, 399);
    // If the draws are even over 200 to 399, a quarter of them fall below 250, and the chance that
    // 200 draws all miss that quarter is far too small to matter. The check on the upper end works
    // the same way.
    EXPECT_LT(lowest, 250) << "the draw covers the range";
    EXPECT_GT(highest, 350);
    EXPECT_TRUE(hud.BonusCoinText->gameObject().activeSelf());
    EXPECT_EQ(hud.BonusCoinEarned->text, std::to_string(UIcontrol::TotalBonusCoins));
}

TEST_F(ShotTest, ABalloonWithItsMoverBurstsOnTheFirstShotAndPaysOnce) {
    engine::GameObject& balloon = ahead("Balloon");
    balloon.setTag("Baloon");
    auto* mover = balloon.addComponent<MoveObject>();
    ready();
    shot->fire();
    const int32_t paid = UIcontrol::TotalBonusCoins;
    EXPECT_GE(paid, 200);
    EXPECT_TRUE(mover->gone());
    // It is inactive with no frame stepped in between. Waiting for a frame would let a second ray
    // of the same shot be paid again.
    EXPECT_FALSE(balloon.activeSelf()) << "out of the next ray's way at once";
    shot->fire();
    EXPECT_EQ(UIcontrol::TotalBonusCoins, paid) << "the second ray passes where the balloon was";
}

TEST_F(ShotTest, ABonusPlatePaysItsScoreRingsAndMovesItsBoard) {
    UIcontrol& hud = makeHud();
    engine::GameObject& plate = ahead("Plate");
    plate.setTag("BonusPoint");
    auto* bonus = plate.addComponent<BulletHit>();
    bonus->Score = 50;
    engine::GameObject& board = world.createObject("Board");
    auto* mover = board.addComponent<BoxMover>();
    mover->IsMoveparent = true;
    // Two points are enough to show the wrap: the index returns to 0 after 1.
    for (const char* name : {"P1", "P2"}) {
        mover->box.emplace_back(&world.createObject(name));
    }
    bonus->_boxmover = &board;
    shot->projectilecount = 3;
    ready();
    shot->fire();
    // Three times 50 gives 150. The coin text shows the latest hit alone, 50, while the earned
    // text shows the running total.
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 150) << "three rays, three hits";
    EXPECT_EQ(hud.BonusCoinText->text, "50");
    EXPECT_EQ(hud.BonusCoinEarned->text, "150");
    EXPECT_EQ(mover->ParentMoveIndex, 1) << "three moves over two points: 0, 1, 0, and the next is 1";
    EXPECT_TRUE(hud.Othersoundsource->isPlaying());
    EXPECT_EQ(hud.Othersoundsource->clip, hud.Othersoundclips[UIcontrol::kBonusBoardSound]);

    // A plate without its component pays nothing.
    world.destroy(*bonus);
    // The removal gets a frame to go through before the next shot, and the plate itself stays in
    // the line with its tag.
    world.stepFrames(1);
    shot->fire();
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 150);
}

TEST_F(ShotTest, DuringTheFinalBulletAShotChangesNothing) {
    engine::GameObject& balloon = ahead("Balloon");
    balloon.setTag("Baloon");
    FakeHitBox& hitBox = agentPart("NeckHead", true);
    // Moved in front of the balloon, which stands at 20. Both kinds of target are then on the
    // line, and neither may react.
    hitBox.gameObject().transform().setPosition({0.0f, 1.5f, 10.0f});
    ready();
    player->Finalbulletnow = true;
    shot->fire();
    EXPECT_TRUE(hitBox.damage.empty());
    EXPECT_EQ(UIcontrol::Noofheadshots, 0);
    EXPECT_EQ(UIcontrol::TotalBonusCoins, 0);
    EXPECT_EQ(Finalbullet::Hitobj.get(), nullptr);
    EXPECT_TRUE(raycastfire::IsShooting) << "the rifle still fired";
}

TEST_F(ShotTest, TheEleventhSceneryHitFindsNoIdleMark) {
    // The wall is 1 deep, so its face is at 29.5, and it reaches from -20 to 20 across, wide
    // enough for every shot below.
    box("Backstop", {0.0f, 1.5f, 30.0f}, {40.0f, 10.0f, 1.0f});
    ready();
    ASSERT_EQ(shot->Allbulletshots.size(), 10u);
    ASSERT_EQ(shot->Allbulletimpactparticle.size(), 10u);
    EXPECT_EQ(activeNamed("ImpactMark"), 0u) << "the pools wait inactive";
    for (int i = 0; i < 10; ++i) {
        // The shots run from x -5 to 4, one unit apart, so each leaves its mark at its own place
        // and the first can be found at -5.
        shot->transform().setPosition({static_cast<float>(i) - 5.0f, 1.5f, 0.0f});
        shot->fire();
    }
    EXPECT_EQ(activeNamed("ImpactMark"), 10u);
    EXPECT_EQ(activeNamed("ImpactParticles"), 10u);
    const engine::GameObject& first = *shot->Allbulletshots[0];
    EXPECT_LT(engine::math::distance(first.transform().position(), {-5.0f, 1.5f, 29.5f}), 1e-3f);
    // A mark's up axis follows the surface normal, which on this face points back towards the
    // shooter.
    EXPECT_LT(engine::math::length(first.transform().up() - engine::Vec3(0.0f, 0.0f, -1.0f)), 1e-4f)
        << "the mark stands out of the wall";

    // At x 8 the nearest existing mark is 4 units off, so a mark found within 1 unit would have
    // been moved here.
    shot->transform().setPosition({8.0f, 1.5f, 0.0f});
    shot->fire();
    EXPECT_EQ(objectsNamed("ImpactMark").size(), 10u);
    // With all ten in use the hit leaves nothing: the pool does not grow, and no mark in use is
    // taken from its place.
    for (const auto& mark : shot->Allbulletshots) {
        EXPECT_GT(engine::math::distance(mark->transform().position(), {8.0f, 1.5f, 29.5f}), 1.0f);
    }

    // The marks put themselves away, and the next hit reuses one.
    world.stepSeconds(4.1f);
    EXPECT_EQ(activeNamed("ImpactMark"), 0u);
    // Fires at x 8 again, where the full pool had nothing to give, and now one idle mark is found.
    shot->fire();
    EXPECT_EQ(activeNamed("ImpactMark"), 1u);
    EXPECT_EQ(objectsNamed("ImpactMark").size(), 10u);
}

TEST_F(ShotTest, LayerNineIsTransparentToBothRays) {
    UIcontrol& hud = makeHud();
    ahead("Pane", 5.0f, nullptr, 9);
    engine::GameObject& soldier = ahead("Soldier", 20.0f, nullptr, 10);
    auto* heard = soldier.addComponent<testing::MessageLog>();
    engine::GameObject& eye = world.createObject("Main Camera");
    // The camera stands one unit behind the muzzle, so the aiming ray and the shot's ray both have
    // to pass the pane at z 5 to reach the target at 20.
    eye.transform().setPosition({0.0f, 1.5f, -1.0f});
    shot->Cam = eye.addComponent<engine::Camera>();
    ready();
    shot->fire();
    EXPECT_EQ(heard->received, std::vector<std::string>{"CheckHealth"});

    // The agent's part takes the same place, so the soldier must be gone first.
    world.destroyImmediate(soldier);
    agentPart("Chest", true);
    // Put back to the default colour, so that the red checked below has to come from the next
    // frame.
    hud.Crosshair->color = engine::Color{};
    world.stepFrames(1);
    EXPECT_EQ(hud.Crosshair->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "seen through the pane";
}

TEST_F(ShotTest, AHelicopterHitSparksFromThePoolAndAsksForItsHealth) {
    engine::GameObject& helicopter = ahead("Helicopter", 20.0f, nullptr, 10);
    helicopter.setTag("Helicopter");
    auto* heard = helicopter.addComponent<testing::MessageLog>();
    ready();
    shot->fire();  // no pool manager in the scene: no spark, still the message
    EXPECT_EQ(heard->received.size(), 1u);

    // The manager is added after the component has started and after one shot, and no frame runs
    // before the next, so the shot must look for it at the moment of firing.
    auto& pools = *world.createObject("Pools").addComponent<Poolmanager>();
    pools.Allbulletobjects[static_cast<size_t>(Poolmanager::EffectType::Machinebullet)].Objecttoinstantiate =
        "MachineBullet";
    shot->fire();
    EXPECT_EQ(heard->received, (std::vector<std::string>{"CheckHealth", "CheckHealth"}));
    EXPECT_EQ(pools.CurrentEffectType, 8);
    const auto sparks = objectsNamed("MachineBullet");
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_TRUE(sparks[0]->activeSelf());
    // The spark sits on the front face, 20 less 0.1, and not at the helicopter's centre.
    EXPECT_LT(engine::math::distance(sparks[0]->transform().position(), {0.0f, 1.5f, 19.9f}), 1e-3f);
    EXPECT_EQ(objectsNamed("BloodSplash").size(), 0u);
}

// Adds a HUD and a camera behind the muzzle. The base constructor has already made the shot
// component, and its first frame has not yet run, so both are there when it starts up.
class AimTest : public ShotTest {
protected:
    AimTest() {
        hud = &makeHud();
        engine::GameObject& eye = world.createObject("Main Camera");
        eye.transform().setPosition({0.0f, 1.5f, -1.0f});
        shot->Cam = eye.addComponent<engine::Camera>();
    }
    bool red() const { return hud->Crosshair->color == engine::Color{1.0f, 0.0f, 0.0f, 1.0f}; }
    UIcontrol* hud = nullptr;
};

TEST_F(AimTest, TheCrosshairTurnsRedOnALiveEnemyAndAutoFireFollowsIt) {
    FakeHitBox& hitBox = agentPart("Chest", true);
    // The health sits on the agent's root while the ray meets the chest, so the aim check has to
    // go from the part up to its parent.
    auto* health = hitBox.gameObject().parent()->addComponent<testing::FakeHealth>();
    ready();
    EXPECT_TRUE(red());
    // The crosshair is already red at this point, so only the AutoShoot switch keeps the rifle
    // from firing.
    EXPECT_FALSE(UIcontrol::Enableshoot) << "automatic fire is off in play";

    hud->AutoShoot = true;
    world.stepFrames(1);
    EXPECT_TRUE(UIcontrol::Enableshoot);

    // Off the enemy: white again and the automatic request withdrawn, but never a held fire button.
    hitBox.gameObject().setActive(false);
    // Gives the aiming ray something to meet that is not an enemy, which is a different case from
    // meeting nothing.
    box("Backstop", {0.0f, 1.5f, 40.0f}, {40.0f, 10.0f, 1.0f});
    // Text left over from a marker; losing the enemy has to clear it.
    hud->AiRandomIndex->text = "3";
    hud->IsShootClicked = true;
    world.stepFrames(1);
    EXPECT_FALSE(red());
    // The held button keeps the request alive although the aim is off the enemy. Once it is
    // released, the next frame withdraws it.
    EXPECT_TRUE(UIcontrol::Enableshoot);
    EXPECT_EQ(hud->AiRandomIndex->text, "");
    hud->IsShootClicked = false;
    world.stepFrames(1);
    EXPECT_FALSE(UIcontrol::Enableshoot);

    // A dead agent does not turn it red.
    hitBox.gameObject().setActive(true);
    // The part is back in the ray and still belongs to an enemy, so death alone must keep the
    // crosshair from turning red.
    health->Isdead = true;
    world.stepFrames(1);
    EXPECT_FALSE(red());
    EXPECT_FALSE(UIcontrol::Enableshoot);
}

TEST_F(AimTest, MissionRulesShowTheirMarkersOnTheAgentUnderTheCrosshair) {
    struct Case {
        bool serial;
        bool notToKill;
        bool killInTime;
        int notToKillShown;
        int killTimerShown;
    };
    // The rules have an order: a serial target shows neither marker, then the not-to-kill marker
    // wins, and the timer appears only when the other two are off. The third row has both markers
    // asked for and gets just the first.
    const Case cases[] = {
        {false, true, false, 1, 0},
        {false, false, true, 0, 1},
        {false, true, true, 1, 0},
        {true, true, true, 0, 0},
    };
    FakeHitBox& hitBox = agentPart("Chest", true);
    ready();
    for (const Case& c : cases) {
        // The leading colons are needed because the game namespace has a testing namespace of its
        // own, which would be found first.
        SCOPED_TRACE(::testing::Message() << c.serial << c.notToKill << c.killInTime);
        UIcontrol::isSerialAiTarget = c.serial;
        UIcontrol::isAiNotToKill = c.notToKill;
        UIcontrol::isKillAiWithinTime = c.killInTime;
        // Cleared before a single frame, so a 1 means the marker was asked for once in that frame.
        hitBox.notToKillShown = hitBox.killTimerShown = 0;
        world.stepFrames(1);
        EXPECT_EQ(hitBox.notToKillShown, c.notToKillShown);
        EXPECT_EQ(hitBox.killTimerShown, c.killTimerShown);
    }

    // On a civilian's part the civilian's own marker answers, not the package hit box.
    UIcontrol& hud = makeHud();
    hitBox.gameObject().setTag("Hitbox");
    hitBox.gameObject().addComponent<CheckCivilian>();
    // The last case left all three rules on. Turning off just the serial one leaves the
    // not-to-kill rule active, so the package hit box would count a marker if it were asked.
    UIcontrol::isSerialAiTarget = false;
    hitBox.notToKillShown = 0;
    world.stepFrames(1);
    EXPECT_EQ(hud.AiRandomIndex->text, "Civilian");
    EXPECT_EQ(hitBox.notToKillShown, 0);
}

TEST_F(ShotTest, TheShootingFlagClearsAfterOneAndAHalfSecondsOfFrames) {
    ready();
    shot->fire();
    EXPECT_TRUE(raycastfire::IsShooting);
    world.stepSeconds(1.4f);
    EXPECT_TRUE(raycastfire::IsShooting);
    // The second shot comes 1.4 s after the first. By the next check 2.8 s have passed since the
    // first but only 1.4 s since the second, and the further 0.2 s brings that to 1.6 s, past the
    // limit.
    shot->fire();  // a new shot starts the clock again
    world.stepSeconds(1.4f);
    EXPECT_TRUE(raycastfire::IsShooting);
    world.stepSeconds(0.2f);
    EXPECT_FALSE(raycastfire::IsShooting);
    EXPECT_EQ(shot->timeval, 0.0f);

    // Paused, the clock stands still.
    shot->fire();
    world.time().timeScale = 0.0f;
    // Twice the limit in real time, yet the flag stays, since the clock runs on scaled time.
    world.stepSeconds(3.0f);
    EXPECT_TRUE(raycastfire::IsShooting);
}

TEST_F(ShotTest, AShotAtGameTimeZeroStillLetsTheFlagClear) {
    // Activated without stepping a frame, unlike ready(), because a frame would move the game time
    // on from zero.
    shot->gameObject().setActive(true);
    ASSERT_EQ(world.time().time, 0.0);
    // The shot's time is 0 here, so a clock that took zero to mean no shot would leave the flag
    // set for good. The 1.6 s that follow are just over the limit.
    shot->fire();
    world.stepSeconds(1.6f);
    EXPECT_FALSE(raycastfire::IsShooting);
}

}  // namespace
}  // namespace game
