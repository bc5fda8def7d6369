#pragma once
// The saved coin balance, medical kits, reward-video count and rifle locks, and the names of the saved keys that
// the rest of the game reads through these statics. Every value goes straight to the key-value store; nothing is
// cached here, so two readers in different scenes always agree.

#include <array>
#include <cstdint>
#include <string>

namespace game {

class StoreManager {
public:
    static constexpr int kGunsPerType = 10;
    using GunKeys = std::array<std::string, kGunsPerType>;

    // Key names. LEVELS_UNLOCK starts as the theme-less "LEVELSUNLOCK"; the level selection points it at the
    // progress key of the chosen theme, and every reader and writer of career progress goes through it.
    static std::string KEY_COINS;
    static std::string LEVELS_UNLOCK;
    static std::string LEVELS_CHALLENGING;
    static std::string ISPLAYING_SOUND;
    static GunKeys AssaultGunUnlock;  // "AssaultGun1" .. "AssaultGun10": index 0 is gun 1
    static GunKeys SniperGunUnlock;   // "SniperGun1" .. "SniperGun10"

    // Lock state a rifle starts with: gun 1 of each type is free, the rest are bought.
    static GunKeys UpgradeAssaultLocks;
    static GunKeys UpgradeSniperLocks;

    // Coin prices of the rifles by index; the tenth sniper rifle costs a tenth of the tenth assault rifle.
    using GunPrices = std::array<int32_t, kGunsPerType>;
    static GunPrices AssaultGunCost;
    static GunPrices SniperGunCost;

    static int32_t ThemeType;  // 1 forest, 2 snow

    /// Creates the coin balance at 0 the first time anything asks for it.
    static void init();
    static int32_t GET_COINS();
    static void SET_COINS(int32_t coins);
    static void ADDCOINS(int32_t coins);
    /// Takes a price off the balance when the balance covers it; false (and nothing changed) otherwise.
    static bool CHECK_AND_DEDUCTCOINS(int32_t coins);

    static int32_t MedicalKits();
    static void MedicalKits(int32_t kits);
    static int32_t WatchedVideosCount();
    static void WatchedVideosCount(int32_t count);

    /// Writes the starting lock state of every rifle whose key is missing; existing locks are never touched.
    static void SetDefaultLocks();

    static void registerType();
};

}  // namespace game
