/*
 * Reads and writes the player's coins, kits, video count and rifle locks, and holds the key names
 * and price tables that go with them. Earning and spending both read the balance through
 * GET_COINS(), store it with SET_COINS() and then refresh the coin labels. The read and the write
 * are separate steps without a lock, so balance changes must come from one thread.
 */
#include "game/state/StoreManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/state/SavedData.h"
#include "game/state/UpdateMyCoins.h"

namespace game {

namespace {

constexpr const char* kMedicalKitsKey = "medicalkits";
constexpr const char* kWatchedVideosKey = "WatchedVideosCount";
constexpr int32_t kMedicalKitsAbsent = 1;  // a new player owns one kit before any pick-up

// Saved names count from 1 while the array counts from 0. Changing the offset would detach the
// locks players have already stored.
StoreManager::GunKeys gunKeys(const char* prefix) {
    StoreManager::GunKeys keys;
    for (int i = 0; i < StoreManager::kGunsPerType; ++i) {
        keys[i] = prefix + std::to_string(i + 1);
    }
    return keys;
}

// Only index 0 starts open, matching the price of 0 at that index in both cost tables.
StoreManager::GunKeys defaultLocks() {
    StoreManager::GunKeys locks;
    locks.fill("Lock");
    locks[0] = "Unlock";
    return locks;
}

// Labels hold a copy of the balance as text and do not poll the store, so a balance change has to
// be pushed to them.
void refreshCoinLabel() {
    UpdateMyCoins::UpdateAllCoins();
}

// Unlike the function of the same name in DefaultPrefSet.cpp, this writes no "_Original" twin. A
// key created here counts as present there, so that function skips it together with its twin.
void setMissingLocks(const StoreManager::GunKeys& keys, const StoreManager::GunKeys& locks) {
    for (int i = 0; i < StoreManager::kGunsPerType; ++i) {
        saved::setStringIfMissing(keys[i], locks[i]);
    }
}

}  // namespace

std::string StoreManager::KEY_COINS = "STORECOINS";
std::string StoreManager::LEVELS_UNLOCK = "LEVELSUNLOCK";
std::string StoreManager::LEVELS_CHALLENGING = "LEVELS_CHALLENGING";
std::string StoreManager::ISPLAYING_SOUND = "IsPlayingSound";
// Filled during static initialisation, so static initialisers in other source files must not rely
// on these arrays.
StoreManager::GunKeys StoreManager::AssaultGunUnlock = gunKeys("AssaultGun");
StoreManager::GunKeys StoreManager::SniperGunUnlock = gunKeys("SniperGun");
StoreManager::GunPrices StoreManager::AssaultGunCost{0, 5000, 10000, 15000, 25000, 35000, 45000, 60000, 75000, 100000};
StoreManager::GunPrices StoreManager::SniperGunCost{0, 5000, 10000, 15000, 25000, 35000, 45000, 60000, 75000, 10000};
StoreManager::GunKeys StoreManager::UpgradeAssaultLocks = defaultLocks();
StoreManager::GunKeys StoreManager::UpgradeSniperLocks = defaultLocks();
int32_t StoreManager::ThemeType = 1;

// Can be repeated freely: a stored balance, even 0, is left alone.
void StoreManager::init() { saved::setIntIfMissing(KEY_COINS, 0); }

int32_t StoreManager::GET_COINS() {
    // Makes this read a write as well: the first call creates the key.
    init();
    // A balance that cannot be read as a number (no store, or a value of another kind) counts as no coins:
    // reading it as one coin would hand out money the player never earned.
    return saved::getInt(KEY_COINS, 0);
}

// Stores any value as given, negative ones included, and does not refresh the labels; ADDCOINS()
// and CHECK_AND_DEDUCTCOINS() do that themselves.
void StoreManager::SET_COINS(int32_t coins) { saved::setInt(KEY_COINS, coins); }

void StoreManager::ADDCOINS(int32_t coins) {
    // Summed wide so that a huge reward tops the balance out instead of wrapping it negative.
    const int64_t sum = int64_t{GET_COINS()} + coins;
    // A balance of 2147483000 plus 1000 sums to 2147484000 and is stored as 2147483647. Only the
    // 32-bit range limits the result, so a negative amount can take the balance below zero.
    const int64_t clamped = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    SET_COINS(static_cast<int32_t>(clamped));
    refreshCoinLabel();
}

bool StoreManager::CHECK_AND_DEDUCTCOINS(int32_t coins) {
    if (coins < 0) {
        // A negative price would pay the player for buying; it can only come from a bad price table.
        engine::Log::error("CHECK_AND_DEDUCTCOINS refused a negative price of {}", coins);
        return false;
    }
    const int32_t balance = GET_COINS();
    // Tested before the subtraction, so a purchase cannot push the balance below zero: 5000 coins
    // cover a price of 5000 and leave 0, while 4999 are refused.
    if (balance < coins) {
        return false;
    }
    SET_COINS(balance - coins);
    refreshCoinLabel();
    return true;
}

// The argument picks the overload: none reads, one writes. The count is stored as given, without a
// range check.
int32_t StoreManager::MedicalKits() { return saved::getInt(kMedicalKitsKey, kMedicalKitsAbsent); }
void StoreManager::MedicalKits(int32_t kits) { saved::setInt(kMedicalKitsKey, kits); }

int32_t StoreManager::WatchedVideosCount() { return saved::getInt(kWatchedVideosKey, 0); }
void StoreManager::WatchedVideosCount(int32_t count) { saved::setInt(kWatchedVideosKey, count); }

void StoreManager::SetDefaultLocks() {
    setMissingLocks(AssaultGunUnlock, UpgradeAssaultLocks);
    setMissingLocks(SniperGunUnlock, UpgradeSniperLocks);
}

// The casts choose one overload each, since the bare address of MedicalKits would be ambiguous.
// The setters are registered under names of their own, so a lookup by name can tell them from the
// getters.
void StoreManager::registerType() {
    using Getter = int32_t (*)();
    using Setter = void (*)(int32_t);
    engine::Registry::instance()
        .defineClass("StoreManager")
        .staticField("KEY_COINS", &KEY_COINS)
        .staticField("LEVELS_UNLOCK", &LEVELS_UNLOCK)
        .staticField("LEVELS_CHALLENGING", &LEVELS_CHALLENGING)
        .staticField("ISPLAYING_SOUND", &ISPLAYING_SOUND)
        .staticField("AssaultGunUnlock", &AssaultGunUnlock)
        .staticField("SniperGunUnlock", &SniperGunUnlock)
        .staticField("UpgradeAssaultLocks", &UpgradeAssaultLocks)
        .staticField("UpgradeSniperLocks", &UpgradeSniperLocks)
        .staticField("AssaultGunCost", &AssaultGunCost)
        .staticField("SniperGunCost", &SniperGunCost)
        .staticField("ThemeType", &ThemeType)
        .staticOp("init", &init)
        .staticOp("GET_COINS", &GET_COINS)
        .staticOp("SET_COINS", &SET_COINS)
        .staticOp("ADDCOINS", &ADDCOINS)
        .staticOp("CHECK_AND_DEDUCTCOINS", &CHECK_AND_DEDUCTCOINS)
        .staticOp("MedicalKits", static_cast<Getter>(&MedicalKits))
        .staticOp("SetMedicalKits", static_cast<Setter>(&MedicalKits))
        .staticOp("WatchedVideosCount", static_cast<Getter>(&WatchedVideosCount))
        .staticOp("SetWatchedVideosCount", static_cast<Setter>(&WatchedVideosCount))
        .staticOp("SetDefaultLocks", &SetDefaultLocks);
}

}  // namespace game
