/*
 * Checks the coins, medical kits, watched videos and rifle locks that StoreManager keeps in the
 * saved-data store. The tests call StoreManager and then look at the keys directly, so a wrong
 * value cannot hide behind the same code that wrote it. Direct number reads often pass -1 as the
 * fallback, which tells a saved 0 from a missing key or one of another kind. One test makes the
 * calls by name through the registry, and a second fixture repeats the basic calls with no current
 * store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/state/StoreManager.h"
#include "tests/game/state/StateFixture.h"

namespace game {
namespace {

using engine::Prefs;

class StoreManagerTest : public testing::StateFixture {};

TEST_F(StoreManagerTest, FirstCoinReadCreatesTheBalanceAtZero) {
    ASSERT_FALSE(prefs().hasKey("STORECOINS"));
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_EQ(prefs().kindOf("STORECOINS"), Prefs::Kind::Int);
    EXPECT_EQ(prefs().getInt("STORECOINS", -1), 0);

    prefs().setInt("STORECOINS", 730);
    // Running init over an existing balance has to leave it alone: 730 stays 730, and only a
    // missing key is created at 0.
    StoreManager::init();
    EXPECT_EQ(StoreManager::GET_COINS(), 730) << "init must never reset an existing balance";
}

TEST_F(StoreManagerTest, CheckAndDeductCoins) {
    struct Case {
        int32_t balance;
        int32_t price;
        bool bought;
        int32_t left;
    };
    // A purchase goes through when the price is not negative and not above the balance. Without
    // the first condition the last row would turn 100 coins into 100 + 50 = 150.
    const Case cases[] = {
        {499, 500, false, 499},  // one coin short
        {500, 500, true, 0},     // exactly enough
        {501, 500, true, 1},
        {0, 0, true, 0},         // a free item needs no coins
        {0, 1, false, 0},
        {100, -50, false, 100},  // a negative price must not pay the player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.balance << " coins, price " << c.price);
        // Overwrites what the previous row left, so the rows do not depend on their order.
        StoreManager::SET_COINS(c.balance);
        EXPECT_EQ(StoreManager::CHECK_AND_DEDUCTCOINS(c.price), c.bought);
        EXPECT_EQ(prefs().getInt("STORECOINS", -1), c.left);
    }
}

TEST_F(StoreManagerTest, AddCoinsAddsToTheSavedBalance) {
    StoreManager::ADDCOINS(150);
    EXPECT_EQ(prefs().getInt("STORECOINS", -1), 150) << "a missing balance counts as 0";
    StoreManager::ADDCOINS(25);
    EXPECT_EQ(StoreManager::GET_COINS(), 175);
}

TEST_F(StoreManagerTest, AddCoinsTopsOutInsteadOfWrappingNegative) {
    // The balance is 2147483642, so adding 100 would pass the int32_t maximum of 2147483647 by 95.
    // The sum must stop at the maximum.
    StoreManager::SET_COINS(std::numeric_limits<int32_t>::max() - 5);
    StoreManager::ADDCOINS(100);
    EXPECT_EQ(StoreManager::GET_COINS(), std::numeric_limits<int32_t>::max());
}

TEST_F(StoreManagerTest, BalanceOfAnotherKindCountsAsNoCoins) {
    // A balance saved as text (an old or damaged store) is not silently replaced, nor read as a free coin.
    prefs().setString("STORECOINS", "250");
    // A missing balance is created by this read, but one of another kind is only treated as 0 and
    // stays in the store as it was.
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_FALSE(StoreManager::CHECK_AND_DEDUCTCOINS(1));
    EXPECT_EQ(prefs().kindOf("STORECOINS"), Prefs::Kind::String);
    EXPECT_EQ(prefs().getString("STORECOINS"), "250");

    // The sum starts from 0 and not from the text, so the result is 40 and not 290. This write is
    // what replaces the text.
    StoreManager::ADDCOINS(40);  // the next reward is kept, as a number again
    EXPECT_EQ(prefs().kindOf("STORECOINS"), Prefs::Kind::Int);
    EXPECT_EQ(StoreManager::GET_COINS(), 40);
}

TEST_F(StoreManagerTest, MedicalKitsAndWatchedVideosReadTheirAbsentDefaults) {
    // Unlike the coin balance, these two reads only answer with a default and leave the key
    // missing.
    EXPECT_EQ(StoreManager::MedicalKits(), 1);
    EXPECT_EQ(StoreManager::WatchedVideosCount(), 0);
    EXPECT_FALSE(prefs().hasKey("medicalkits")) << "reading must not write";
    EXPECT_FALSE(prefs().hasKey("WatchedVideosCount"));

    StoreManager::MedicalKits(0);  // the last kit used: 0, not the default 1
    StoreManager::WatchedVideosCount(3);
    EXPECT_EQ(StoreManager::MedicalKits(), 0);
    EXPECT_EQ(StoreManager::WatchedVideosCount(), 3);
    EXPECT_EQ(prefs().kindOf("medicalkits"), Prefs::Kind::Int);
    EXPECT_EQ(StoreManager::GET_COINS(), 0) << "kits and coins are separate keys";
}

TEST_F(StoreManagerTest, SetDefaultLocksFillsOnlyMissingRifles) {
    prefs().setString("SniperGun4", "Unlock");  // bought earlier
    prefs().setString("AssaultGun1", "Lock");   // whatever is saved stays, even for gun 1

    StoreManager::SetDefaultLocks();

    for (int i = 0; i < StoreManager::kGunsPerType; ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(prefs().getString("AssaultGun" + n), "Lock") << n;
        // Gun 1 is unlocked by the default table and gun 4, at index 3, by the value saved before
        // the call.
        EXPECT_EQ(prefs().getString("SniperGun" + n), i == 0 || i == 3 ? "Unlock" : "Lock") << n;
        EXPECT_FALSE(prefs().hasKey("SniperGun" + n + "_Original")) << "the twin comes with the first-run set-up";
    }
    // Two types of ten rifles, one key each: the saved ones were kept and no twins were added.
    EXPECT_EQ(prefs().keys().size(), 20u);
}

TEST_F(StoreManagerTest, SetDefaultLocksUsesTheDefaultTables) {
    // Index 1 is gun 2. The assault rifles have their own table, so AssaultGun2 stays locked.
    StoreManager::UpgradeSniperLocks[1] = "Unlock";  // as the console may set it
    StoreManager::SetDefaultLocks();
    EXPECT_EQ(prefs().getString("SniperGun2"), "Unlock");
    EXPECT_EQ(prefs().getString("AssaultGun2"), "Lock");
}

TEST_F(StoreManagerTest, OperationsAnswerByName) {
    const engine::TypeInfo* type = engine::Registry::instance().find("StoreManager");
    ASSERT_NE(type, nullptr);
    // Looks an operation up by name and runs it without an object, as these operations are static.
    // The checks inside are EXPECT because a fatal one cannot be used in a lambda that returns a
    // value; the null test therefore guards the call.
    auto call = [&](const char* name, engine::ValueList args = {}) {
        const engine::OperationInfo* op = type->findOperation(name);
        EXPECT_NE(op, nullptr) << name;
        engine::Value result;
        std::string error;
        if (op != nullptr) {
            EXPECT_TRUE(op->call(nullptr, args, result, error)) << name << ": " << error;
        }
        return result;
    };

    call("ADDCOINS", {int32_t{600}});
    EXPECT_EQ(call("GET_COINS"), engine::Value(int32_t{600}));
    // 600 - 500 leaves 100, so the same purchase is refused the second time and the balance stays
    // at 100.
    EXPECT_EQ(call("CHECK_AND_DEDUCTCOINS", {int32_t{500}}), engine::Value(true));
    EXPECT_EQ(call("CHECK_AND_DEDUCTCOINS", {int32_t{500}}), engine::Value(false));
    EXPECT_EQ(prefs().getInt("STORECOINS"), 100);

    // In C++ the getter and setter share one name, but a lookup takes only a name, so the setters
    // answer to names of their own.
    call("SetMedicalKits", {int32_t{4}});
    EXPECT_EQ(call("MedicalKits"), engine::Value(int32_t{4}));
    call("SetWatchedVideosCount", {int32_t{2}});
    EXPECT_EQ(call("WatchedVideosCount"), engine::Value(int32_t{2}));
    call("SetDefaultLocks");
    EXPECT_EQ(prefs().getString("SniperGun1"), "Unlock");
}

// Without a store (a bare tool or test) nothing crashes, reads give the absent defaults and a purchase is refused.
class StoreManagerWithoutStoreTest : public testing::StateFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it makes its own store current and would undo
        // the null set below.
        StateFixture::SetUp();
        engine::Prefs::setCurrent(nullptr);
    }
};

TEST_F(StoreManagerWithoutStoreTest, ReadsFallBackAndWritesAreReported) {
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_EQ(StoreManager::MedicalKits(), 1);
    EXPECT_EQ(StoreManager::WatchedVideosCount(), 0);
    EXPECT_FALSE(StoreManager::CHECK_AND_DEDUCTCOINS(1));

    // Clears whatever the reads above may have logged, so the message checked next can only come
    // from ADDCOINS.
    engine::Log::clearCaptured();
    StoreManager::ADDCOINS(50);
    EXPECT_TRUE(engine::Log::contains("No saved-data store: \"STORECOINS\" was not saved"));
    EXPECT_EQ(StoreManager::GET_COINS(), 0) << "coins that could not be saved are not shown as owned";
    EXPECT_TRUE(prefs().keys().empty()) << "the fixture's store was not current and stays untouched";
}

}  // namespace
}  // namespace game
