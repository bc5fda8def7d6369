#pragma once
// First-run defaults of the rifle locks and the level counters, written in the start-up scene. Only missing keys
// are written, so a later launch keeps every purchase and every unlocked level.

#include "engine/core/Component.h"
#include "game/state/StoreManager.h"

namespace game {

class DefaultPrefSet : public engine::Component {
public:
    // Starting lock state per rifle (index 0 is gun 1); the scene may change which guns a new player owns.
    StoreManager::GunKeys UpgradeAssaultLocks;
    StoreManager::GunKeys UpgradeSniperLocks;

    DefaultPrefSet();

    void awake() override;

    static void registerType();
};

}  // namespace game
