/*
 * Seeds the key-value store as soon as the component awakes. Lock values come from this
 * component's own fields and key names from the StoreManager statics, paired by gun index.
 */
#include "game/state/DefaultPrefSet.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/state/SavedData.h"

namespace game {

namespace {

const std::string kOriginal = "_Original";

// The "_Original" twin is written only together with a new key, never on its own.
void setMissingLocks(const StoreManager::GunKeys& keys, const StoreManager::GunKeys& locks) {
    for (int i = 0; i < StoreManager::kGunsPerType; ++i) {
        // True only when the key was written and could be read back, so without a store the twin
        // is not attempted. A new "AssaultGun2" also gets "AssaultGun2_Original", both holding
        // "Lock".
        if (saved::setStringIfMissing(keys[i], locks[i])) {
            saved::setString(keys[i] + kOriginal, locks[i]);
        }
    }
}

StoreManager::GunKeys startingLocks() {
    StoreManager::GunKeys locks;
    locks.fill("Lock");
    locks[0] = "Unlock";
    return locks;
}

}  // namespace

DefaultPrefSet::DefaultPrefSet() : UpgradeAssaultLocks(startingLocks()), UpgradeSniperLocks(startingLocks()) {}

void DefaultPrefSet::awake() {
    engine::Log::info("Default Pref Set Awake");
    setMissingLocks(StoreManager::AssaultGunUnlock, UpgradeAssaultLocks);
    setMissingLocks(StoreManager::SniperGunUnlock, UpgradeSniperLocks);
    // Spelled out because StoreManager::LEVELS_UNLOCK can be pointed at a theme's own key; the
    // default belongs to this one.
    const std::string levels = "LEVELSUNLOCK";
    if (saved::setIntIfMissing(levels, 1)) {
        saved::setInt(levels + kOriginal, 1);
    }
    saved::setIntIfMissing(StoreManager::LEVELS_CHALLENGING, 1);
}

void DefaultPrefSet::registerType() {
    engine::Registry::instance()
        .define<DefaultPrefSet>("DefaultPrefSet")
        .field("UpgradeAssaultLocks", &DefaultPrefSet::UpgradeAssaultLocks)
        .field("UpgradeSniperLocks", &DefaultPrefSet::UpgradeSniperLocks);
}

}  // namespace game
