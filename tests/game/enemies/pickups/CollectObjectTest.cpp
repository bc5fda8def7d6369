#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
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

class CollectObjectTest : public testing::PickupFixture {
protected:
    void SetUp() override { loadPickupYard(); }

    engine::Vec3 playerAt() { return player().transform().position(); }

    bool flag(const char* name) {
        bool value = false;
        EXPECT_TRUE(byname::readBool(objective(), name, value)) << name;
        return value;
    }
};

TEST_F(CollectObjectTest, AKitJustInsideReachIsCollectedOnceWithoutItsTrigger) {
    const int32_t kits = StoreManager::MedicalKits();
    struct Case {
        float distance;
        bool collected;
    };
    for (const Case& c : {Case{4.1f, false}, Case{3.9f, true}}) {
        SCOPED_TRACE(c.distance);
        // Beside the player, past the reach of its trigger sphere.
        engine::Ref<engine::GameObject> kit = &place("HealthKit", playerAt() + engine::Vec3(c.distance, 0.0f, 0.0f));
        world.stepFrames(3);
        EXPECT_EQ(StoreManager::MedicalKits(), kits + (c.collected ? 1 : 0));
        EXPECT_EQ(kit.get() == nullptr, c.collected) << "a collected kit leaves the level";
        if (kit) {
            world.destroy(*kit);
            world.stepFrames(1);
        }
    }
    EXPECT_EQ(hud().HealthPackCountTxt->text, std::to_string(kits + 1));
    EXPECT_TRUE(engine::Log::contains("health kit click"));
}

TEST_F(CollectObjectTest, CollectingTwiceCountsOnce) {
    engine::GameObject& cash = place("CashPickup", playerAt() + engine::Vec3(0.0f, 0.0f, 30.0f));
    world.stepFrames(1);
    auto* pickup = cash.getComponent<CollectObject>();
    const int32_t coins = StoreManager::GET_COINS();
    pickup->Collect();
    pickup->Collect();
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
    for (const Case& c : {Case{"AmmoKit", playercontroller::kSniper}, Case{"AmmoKit", playercontroller::kAssault},
                          Case{"GunPickup", playercontroller::kSniper}}) {
        SCOPED_TRACE(std::string(c.prefab) + " " + std::to_string(c.gunType));
        playercontroller::SelectedGunType = c.gunType;
        const int32_t sniperAmmo = sniper->ammo;
        const int32_t assaultAmmo = assault->ammo;
        hud().G_OutOfAmmoHelp->setActive(true);
        engine::GameObject& pickup = place(c.prefab, playerAt() + engine::Vec3(0.0f, 0.0f, 30.0f));
        world.stepFrames(1);
        pickup.getComponent<CollectObject>()->Collect();
        const bool toSniper = c.gunType == playercontroller::kSniper;
        EXPECT_EQ(sniper->ammo, sniperAmmo + (toSniper ? CollectObject::kAmmoRounds : 0));
        EXPECT_EQ(assault->ammo, assaultAmmo + (toSniper ? 0 : CollectObject::kAmmoRounds));
        EXPECT_FALSE(hud().G_OutOfAmmoHelp->activeSelf()) << "the out-of-ammo hint goes";
        world.stepFrames(1);
    }
}

TEST_F(CollectObjectTest, ObjectivesAreMetBannedAndStayInTheLevel) {
    objective();
    engine::Text& banner = *world.createObject("Banner").addComponent<engine::Text>();
    hud().T_TargetHelpTxt = &banner;
    struct Case {
        const char* prefab;
        const char* flag;
        const char* text;
        int32_t saved;
    };
    for (const Case& c : {Case{"BombPickup", "IsBombDefused", "BOMB GOT DIFFUSED", 0},
                          Case{"Hostage", "IsCivilionSaved", "HOSTAGE GOT SECURED", 1}}) {
        SCOPED_TRACE(c.prefab);
        hud().G_TargetHelp->setActive(false);
        engine::Ref<engine::GameObject> goal = &place(c.prefab, playerAt() + engine::Vec3(0.0f, 0.0f, 3.0f));
        world.stepFrames(2);
        EXPECT_TRUE(flag(c.flag));
        EXPECT_EQ(banner.text, c.text);
        EXPECT_TRUE(hud().G_TargetHelp->activeSelf());
        EXPECT_EQ(UIcontrol::NoOfCiviliansSaved, c.saved);
        ASSERT_TRUE(goal) << "the bomb and the hostage stay";
        // Walking away and back changes nothing.
        goal->transform().setPosition(playerAt() + engine::Vec3(0.0f, 0.0f, 30.0f));
        world.stepFrames(2);
        goal->transform().setPosition(playerAt() + engine::Vec3(0.0f, 0.0f, 2.0f));
        world.stepFrames(2);
        EXPECT_EQ(UIcontrol::NoOfCiviliansSaved, c.saved);
        world.destroy(*goal);
        world.stepFrames(1);
    }
}

TEST_F(CollectObjectTest, TheYardsPickupsWaitForThePlayerAndAreTakenOnTheWay) {
    const int32_t kits = StoreManager::MedicalKits();
    world.stepFrames(10);
    ASSERT_NE(find("HealthKit"), nullptr) << "5 units away: out of reach";
    EXPECT_EQ(StoreManager::MedicalKits(), kits);
    // The player steps forward three units: the whole row comes within reach.
    player().transform().setPosition(playerAt() + engine::Vec3(0.0f, 0.0f, 3.0f));
    world.stepFrames(3);
    for (const char* taken : {"HealthKit", "AmmoKit", "CashPickup", "GunPickup"}) {
        EXPECT_EQ(find(taken), nullptr) << taken;
    }
    EXPECT_EQ(StoreManager::MedicalKits(), kits + 1);
    EXPECT_NE(find("BombPickup"), nullptr) << "the bomb stays where it lies";
}

}  // namespace
}  // namespace game
