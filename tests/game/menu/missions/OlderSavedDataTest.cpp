// The older menu's saved keys: the first-run defaults with the ten-gun extension, "Gunsunlocked" read and grown
// one character per gun, and the older cash.

#include <gtest/gtest.h>

#include <string>

#include "game/menu/missions/Upgradepage.h"
#include "game/state/SavedData.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

using OlderSavedData = testing::PlayerFixture;

// Checks the older menu's string and number keys directly through Upgradepage's static methods,
// with no menu scene opened. Initializedata is run more than once on purpose, because it must fill
// in a new save, extend a shorter one and leave existing progress alone. The gun string has one
// character per gun, and its index is the gun's number.
TEST_F(OlderSavedData, AFreshInstallOpensGunZeroOfThirtyThreeAndOneMission) {
    Upgradepage::Initializedata();
    EXPECT_EQ(saved::getString("Gunsunlocked"), "1" + std::string(32, '0'));
    EXPECT_EQ(saved::getInt("Totalcash", -1), 0);
    EXPECT_EQ(saved::getInt("Totalmissionsunlocked"), 1);
    EXPECT_EQ(saved::getInt("Sensitivityvalue", -1), 0);
    EXPECT_EQ(saved::getString("Upgradesextended"), "true");
    // A second start changes nothing, a player's progress least of all.
    saved::setString("Gunsunlocked", "1101" + std::string(29, '0'));
    saved::setInt("Totalcash", 450);
    Upgradepage::Initializedata();
    EXPECT_EQ(saved::getString("Gunsunlocked"), "1101" + std::string(29, '0'));
    EXPECT_EQ(saved::getInt("Totalcash"), 450);
}

TEST_F(OlderSavedData, AnOlderSaveIsExtendedByTenLockedGunsOnce) {
    // 23 characters, the length before the extension. Ten more zeros make 33, and the second call
    // must not add another ten and make 43.
    saved::setString("Gunsunlocked", "11" + std::string(21, '0'));
    Upgradepage::Initializedata();
    Upgradepage::Initializedata();
    EXPECT_EQ(saved::getString("Gunsunlocked"), "11" + std::string(31, '0'));
}

TEST_F(OlderSavedData, UnlockingGrowsAShortStringAndMissingCharactersReadLocked) {
    const struct {
        std::string before;
        int32_t gun;
        // Unlocking gun 4 in "1" pads with zeros up to its place and gives "10001". An empty
        // string grows to "1", an owned gun changes nothing and a negative index is ignored.
        std::string after;
    } cases[] = {{"10000", 2, "10100"}, {"1", 4, "10001"}, {"", 0, "1"}, {"111", 1, "111"}, {"10", -1, "10"}};
    for (const auto& c : cases) {
        saved::setString("Gunsunlocked", c.before);
        Upgradepage::Unlockbikenow(c.gun);
        EXPECT_EQ(saved::getString("Gunsunlocked"), c.after) << c.before << " unlock " << c.gun;
        EXPECT_EQ(Upgradepage::IsGununlocked(c.gun), c.gun >= 0) << c.after;
        // The index just past the last character must read as locked and not run off the string.
        EXPECT_FALSE(Upgradepage::IsGununlocked(static_cast<int32_t>(c.after.size()))) << c.after << " past the end";
    }
    saved::setString("Gunsunlocked", "1x1");
    EXPECT_FALSE(Upgradepage::IsGununlocked(1)) << "only a \"1\" unlocks";
    EXPECT_FALSE(Upgradepage::IsGununlocked(-3));
}

TEST_F(OlderSavedData, CashIsAddedDeductedAndReadBack) {
    Upgradepage::Addcash(800);
    Upgradepage::Deductcash(500);
    Upgradepage::Addcash(150);
    // Starts from no cash: 800 - 500 + 150 = 450.
    EXPECT_EQ(Upgradepage::CheckCash(), 450);
    EXPECT_EQ(saved::getInt("Totalcash"), 450);
}

}  // namespace
}  // namespace game
