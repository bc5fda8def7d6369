/*
 * Lays pickups around the player and checks what collecting them changes in the store, the rifles,
 * the level's goals and the HUD. Collection is reached in two ways: a pickup within reach is taken
 * by stepping frames, while one placed 30 units off is taken by calling Collect directly, so that
 * distance plays no part. Each test loads the yard anew, but the cases inside a test share one
 * world. Loops therefore clear away what a case leaves behind and take their starting counts where
 * the next case needs them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/enemies/pickups/CreateAmmoKit.h"
#include "game/enemies/pickups/CreateHealthKit.h"
#include "game/enemies/pickups/CollectObject.h"
#include "game/hud/UIcontrol.h"
#include "game/player/GenericShooter_Assault.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"
#include "game/state/StoreManager.h"
#include "tests/game/enemies/pickups/PickupFixture.h"

namespace game {
namespace {

using Kind = CollectObject::CollectlableObject;

// Adds the player's position and a count of log lines to the pickup fixture.
class CollectObjectTest : public testing::PickupFixture {
protected:
    void SetUp() override { loadPickupYard(); }

    engine::Vec3 playerAt() { return player().transform().position(); }

    // Counts lines and not occurrences, so a line holding the text twice counts once. This lets a
    // test demand exactly one completion where a plain "contains" would miss a repeat.
    static size_t linesWith(std::string_view text) {
        const auto lines = engine::Log::captured();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(CollectObjectTest, AKitJustInsideReachIsCollectedOnceWithoutItsTrigger) {
    // Read once for both cases: the first collects nothing, so the second still expects this
    // number plus one.
    const int32_t kits = StoreManager::MedicalKits();
    struct Case {
        float distance;
        bool collected;
    };
    // The two distances bracket the reach, which lies between 3.9 and 4.1 units. The far case runs
    // first, while the count is still untouched.
    for (const Case& c : {Case{4.1f, false}, Case{3.9f, true}}) {
        SCOPED_TRACE(c.distance);
        // Beside the player, past the reach of its trigger sphere.
        engine::Ref<engine::GameObject> kit = &place("HealthKit", playerAt() + engine::Vec3(c.distance, 0.0f, 0.0f));
        world.stepFrames(3);
        EXPECT_EQ(StoreManager::MedicalKits(), kits + (c.collected ? 1 : 0));
        EXPECT_EQ(kit.get() == nullptr, c.collected) << "a collected kit leaves the level";
        // Only the kit left lying gets here. It is removed so that the next case has a single kit
        // beside the player.
        if (kit) {
            world.destroy(*kit);
            world.stepFrames(1);
        }
    }
    EXPECT_EQ(hud().HealthPackCountTxt->text, std::to_string(kits + 1));
    EXPECT_TRUE(engine::Log::contains("health kit click"));
}

TEST_F(CollectObjectTest, CollectingTwiceCountsOnce) {
    // Far enough away that stepping a frame does not collect it, which leaves the two explicit
    // calls as the only attempts.
    engine::GameObject& cash = place("CashPickup", playerAt() + engine::Vec3(0.0f, 0.0f, 30.0f));
    world.stepFrames(1);
    auto* pickup = cash.getComponent<CollectObject>();
    const int32_t coins = StoreManager::GET_COINS();
    pickup->Collect();
    pickup->Collect();
    // A second payment would show as twice kCashCoins. No frame passes between the calls, so the
    // guard has to work before the pickup is gone.
    EXPECT_EQ(StoreManager::GET_COINS(), coins + CollectObject::kCashCoins);
    EXPECT_TRUE(pickup->IsObjectCollected);
}

TEST_F(CollectObjectTest, AmmunitionGoesToTheSelectedRifleOnly) {
    // Both rifles have been in hand: each is there to receive rounds.
    hud().ChangeGunClick();
    world.stepFrames(2);
    RifleCore* sniper = genericShooter::myScript.get();
    RifleCore* assault = GenericShooter_Assault::myScript.get();
    ASSERT_NE(sniper, nullptr);
    ASSERT_NE(assault, nullptr);
    struct Case {
        const char* prefab;
        int32_t gunType;
    };
    // The kit is tried with each rifle selected, and the gun pickup is expected to give the same
    // number of rounds as a kit.
    for (const Case& c : {Case{"AmmoKit", playercontroller::kSniper}, Case{"AmmoKit", playercontroller::kAssault},
                          Case{"GunPickup", playercontroller::kSniper}}) {
        SCOPED_TRACE(std::string(c.prefab) + " " + std::to_string(c.gunType));
        playercontroller::SelectedGunType = c.gunType;
        // Both counts are read again in each case, because rounds from the earlier cases stay in
        // the rifles.
        const int32_t sniperAmmo = sniper->ammo;
        const int32_t assaultAmmo = assault->ammo;
        // Shown by hand first, so that finding it hidden afterwards is the work of Collect.
        hud().G_OutOfAmmoHelp->setActive(true);
        engine::GameObject& pickup = place(c.prefab, playerAt() + engine::Vec3(0.0f, 0.0f, 30.0f));
        world.stepFrames(1);
        pickup.getComponent<CollectObject>()->Collect();
        const bool toSniper = c.gunType == playercontroller::kSniper;
        // With the sniper selected it gains kAmmoRounds and the assault rifle gains 0; with the
        // assault rifle selected the two swap. Checking both catches rounds given to the wrong
        // rifle as well as rounds given twice.
        EXPECT_EQ(sniper->ammo, sniperAmmo + (toSniper ? CollectObject::kAmmoRounds : 0));
        EXPECT_EQ(assault->ammo, assaultAmmo + (toSniper ? 0 : CollectObject::kAmmoRounds));
        EXPECT_FALSE(hud().G_OutOfAmmoHelp->activeSelf()) << "the out-of-ammo hint goes";
        world.stepFrames(1);
    }
}

TEST_F(CollectObjectTest, ObjectivesAreMetBannedAndStayInTheLevel) {
    using Goal = LevelTargetController::LevelTarget;
    struct Case {
        const char* prefab;
        Goal type;
        // A pointer to member lets one loop body read a different flag for each goal.
        bool LevelTargetController::*met;
        const char* text;
        int32_t saved;
    };
    for (const Case& c : {Case{"BombPickup", Goal::DefuseBomb, &LevelTargetController::IsBombDefused,
                               "BOMB GOT DIFFUSED", 0},
                          Case{"Hostage", Goal::SaveCivilion, &LevelTargetController::IsCivilionSaved,
                               "HOSTAGE GOT SECURED", 1}}) {
        SCOPED_TRACE(c.prefab);
        LevelTargetController& goal = objective(static_cast<int32_t>(c.type));
        // The goal must start unmet, or the check after collecting would prove nothing.
        ASSERT_FALSE(goal.*c.met);
        UIcontrol::Leveltarget = 1;  // an enemy is left: the goal alone completes nothing
        engine::Ref<engine::GameObject> pickup = &place(c.prefab, playerAt() + engine::Vec3(0.0f, 0.0f, 3.0f));
        world.stepFrames(2);
        EXPECT_TRUE(goal.*c.met);
        EXPECT_EQ(hud().T_TargetHelpTxt->text, c.text);
        EXPECT_TRUE(hud().G_TargetHelp->activeSelf());
        EXPECT_EQ(UIcontrol::NoOfCiviliansSaved, c.saved);
        ASSERT_TRUE(pickup) << "the bomb and the hostage stay";
        // Walking away and back changes nothing.
        pickup->transform().setPosition(playerAt() + engine::Vec3(0.0f, 0.0f, 30.0f));
        world.stepFrames(2);
        pickup->transform().setPosition(playerAt() + engine::Vec3(0.0f, 0.0f, 2.0f));
        world.stepFrames(2);
        EXPECT_EQ(UIcontrol::NoOfCiviliansSaved, c.saved);
        // At 60 frames a second this is a little over 2 seconds, enough for the banner's time to
        // run out.
        world.stepFrames(130);
        EXPECT_FALSE(hud().G_TargetHelp->activeSelf()) << "the banner goes after 2 s";
        EXPECT_FALSE(hud().Islevelended);
        // The pickup and its goal are both removed, so the second case works with its own
        // objective and not the met one from the first.
        world.destroy(*pickup);
        world.destroy(goal.gameObject());
        world.stepFrames(1);
    }
}

TEST_F(CollectObjectTest, AGoalAfterTheKillsCompletesTheLevelOnceEvenWithTwoGoalsWithinTheWait) {
    objective(static_cast<int32_t>(LevelTargetController::LevelTarget::SaveCivilion));
    // The kills already meet the target, so the first goal reached is enough to start the wait for
    // completion.
    UIcontrol::Leveltarget = UIcontrol::Noofenemieskilled = 3;
    // Drops lines logged earlier, so that the counts at the end cover this sequence alone.
    engine::Log::clearCaptured();
    // The hostage and, a moment later, the bomb beside it.
    place("Hostage", playerAt() + engine::Vec3(0.0f, 0.0f, 3.0f));
    world.stepFrames(30);
    place("BombPickup", playerAt() + engine::Vec3(1.0f, 0.0f, 3.0f));
    // Now 120 frames since the hostage was placed. It is collected only once frames run, so its 2
    // seconds are not quite over.
    world.stepFrames(90);
    EXPECT_FALSE(hud().Islevelended) << "2 s after the hostage, not before";
    // At 150 frames the wait counted from the hostage has ended, while one restarted by the bomb,
    // placed at frame 30, would only be falling due.
    world.stepFrames(30);
    EXPECT_TRUE(hud().Islevelended);
    EXPECT_TRUE(hud().Levelcompleteset->activeSelf());
    // Three more seconds give a second completion, had one been scheduled, time to appear in the
    // log.
    world.stepFrames(180);
    EXPECT_EQ(linesWith("Show Level Complete"), 1u);
    EXPECT_EQ(linesWith("the level has already ended"), 0u) << "the second goal asked for nothing more";
}

TEST_F(CollectObjectTest, SpawnPointsAndCollectedKitsCopyTheLevelsTemplates) {
    for (const char* spawn : {"HealthSpawn", "AmmoSpawn"}) {
        SCOPED_TRACE(spawn);
        engine::GameObject* point = find(spawn);
        ASSERT_NE(point, nullptr);
        // The two spawn points carry different maker components; a null here means the point makes
        // ammunition, and the copy is read from that maker instead.
        engine::Component* maker = point->getComponent<CreateHealthKit>();
        engine::Ref<engine::GameObject> made =
            maker != nullptr ? point->getComponent<CreateHealthKit>()->obj : point->getComponent<CreateAmmoKit>()->obj;
        ASSERT_TRUE(made);
        EXPECT_EQ(made->transform().position(), point->transform().position());
        EXPECT_NE(made->getComponent<CollectObject>(), nullptr);
    }
    // Absent beforehand, so the effect found later must come from this collection.
    EXPECT_EQ(find("HealthCollectEffect"), nullptr);
    // The yard's own kit is out of reach of the player, so it is collected by a direct call.
    object("Level1/HealthKit").getComponent<CollectObject>()->Collect();
    world.stepFrames(1);
    EXPECT_NE(find("HealthCollectEffect"), nullptr) << "the kit leaves its effect";
    world.stepFrames(100);
    EXPECT_EQ(find("HealthCollectEffect"), nullptr) << "which goes in its own time";
}

// The health kit starts 5 units off, outside the reach of about 4. Moving the player 3 units
// forward brings it to about 2, and the frames that follow collect the row without a call to
// Collect.
TEST_F(CollectObjectTest, TheYardsPickupsWaitForThePlayerAndAreTakenOnTheWay) {
    const int32_t kits = StoreManager::MedicalKits();
    world.stepFrames(10);
    ASSERT_NE(world.findPath("Level1/HealthKit"), nullptr) << "5 units away: out of reach";
    EXPECT_EQ(StoreManager::MedicalKits(), kits);
    // The player steps forward three units: the whole row comes within reach.
    player().transform().setPosition(playerAt() + engine::Vec3(0.0f, 0.0f, 3.0f));
    world.stepFrames(3);
    for (const char* taken : {"HealthKit", "AmmoKit", "CashPickup", "GunPickup"}) {
        EXPECT_EQ(world.findPath(std::string("Level1/") + taken), nullptr) << taken;
    }
    // Exactly one more kit: the other pickups in the row must not add to this count.
    EXPECT_EQ(StoreManager::MedicalKits(), kits + 1);
    EXPECT_NE(world.findPath("Level1/BombPickup"), nullptr) << "the bomb stays where it lies";
}

}  // namespace
}  // namespace game
