/*
 * Takes a pick-up from first contact to its reward. The distance test in `update` and the trigger
 * callback both end in `Collect`, where the `IsObjectCollected` latch lets only the first one
 * through before the kind is chosen. Supplies change the store's counts or the selected rifle's
 * rounds, and the object is then destroyed. The two objectives set a flag on the level's target
 * controller, have the level manager check for the finish and show a banner, and their object
 * stays in the level.
 */
#include "game/enemies/pickups/CollectObject.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/enemies/pickups/LevelTemplates.h"
#include "game/hud/UIcontrol.h"
#include "game/player/GenericShooter_Assault.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"
#include "game/state/StoreManager.h"

const engine::EnumInfo& engine::EnumTraits<game::CollectObject::CollectlableObject>::info() {
    // Names and numbers mirror the enumerators in the header, so a kind added there needs its
    // entry here too.
    static const EnumInfo kinds{"CollectlableObject",
                                {{"Health", 0}, {"Ammo", 1}, {"Cash", 2}, {"Gun", 3}, {"Bomb", 4}, {"Civilion", 5},
                                 {"none", 6}}};
    return kinds;
}

namespace game {
namespace {

// The rounds go to the rifle the player carries: the assault rifle when it is selected and in hand, else the
// sniper rifle when that is.
void addToSelectedRifle(int32_t rounds) {
    RifleCore* rifle = nullptr;
    if (playercontroller::SelectedGunType == playercontroller::kAssault && GenericShooter_Assault::myScript) {
        rifle = GenericShooter_Assault::myScript.get();
        engine::Log::info("ammo collect 2222");
    } else if (playercontroller::SelectedGunType == playercontroller::kSniper && genericShooter::myScript) {
        rifle = genericShooter::myScript.get();
        engine::Log::info("ammo collect 3333");
    }
    // With neither rifle selected and present the rounds are dropped, while the caller goes on to
    // its effect.
    if (rifle == nullptr) {
        return;
    }
    // Added to what the rifle holds, with no upper limit here: 15 rounds and a pack of 20 give 35.
    rifle->ammo += rounds;
    rifle->UpdateAmmoCount();
}

void hideOutOfAmmoHint() {
    UIcontrol* hud = UIcontrol::Obj.get();
    if (hud != nullptr && hud->G_OutOfAmmoHelp) {
        hud->G_OutOfAmmoHelp->setActive(false);
    }
}

}  // namespace

void CollectObject::start() {
    // Clears the latch, so a value set on it before the first frame does not last.
    IsObjectCollected = false;
    // A player assigned beforehand is kept. If none is found, `update` returns early each frame
    // and the distance test never collects, but the trigger volume still does.
    if (!player && playercontroller::Obj) {
        player = &playercontroller::Obj->gameObject();
    }
}

void CollectObject::update() {
    if (IsObjectCollected || !player) {
        return;
    }
    // The limit itself is outside: 3.9 units collects, exactly 4 does not.
    if (engine::math::distance(player->transform().position(), transform().position()) < kReach) {
        Collect();
    }
}

void CollectObject::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) {
        Collect();
    }
}

void CollectObject::Collect() {
    if (IsObjectCollected) {
        return;
    }
    // Set before the reward is given, so nothing the reward sets off can collect a second time. It
    // also stops `update` from repeating an objective whose object stays within reach.
    IsObjectCollected = true;
    switch (_collectObejct) {
        case CollectlableObject::Health: collectHealth(); break;
        case CollectlableObject::Ammo: collectAmmo(); break;
        case CollectlableObject::Cash: StoreManager::ADDCOINS(kCashCoins); break;
        case CollectlableObject::Gun: collectGun(); break;
        // Returns instead of breaking, which skips the destruction below and leaves the bomb
        // standing.
        case CollectlableObject::Bomb: collectObjective(&LevelTargetController::IsBombDefused, "BOMB GOT DIFFUSED"); return;
        case CollectlableObject::Civilion:
            // Counted before `collectObjective` asks for the finish check, so the total already
            // includes this hostage by then.
            ++UIcontrol::NoOfCiviliansSaved;
            collectObjective(&LevelTargetController::IsCivilionSaved, "HOSTAGE GOT SECURED");
            return;
        case CollectlableObject::none: break;
    }
    // Reached by the supplies and by `none`, which disappears without giving anything.
    world().destroy(gameObject());
}

void CollectObject::collectHealth() {
    engine::Log::error("health kit click");
    // The new count is stored before the HUD is asked to refresh: with 2 kits in store, 3 is
    // written first.
    StoreManager::MedicalKits(StoreManager::MedicalKits() + 1);
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        hud->HealthKitUpdate();
    }
    // The effect takes its position and rotation from this object, so it is made before `Collect`
    // destroys it.
    cloneLevelTemplate(&GameManager::HealthCollectEffect, transform());
}

void CollectObject::collectAmmo() {
    engine::Log::info("ammo collect 11111");
    addToSelectedRifle(kAmmoRounds);
    cloneLevelTemplate(&GameManager::AmmoCollectEffect, transform());
    hideOutOfAmmoHint();
}

// A dropped gun does not change the weapon carried: it gives the selected rifle the same 20 rounds
// as an ammunition pack and differs only in its effect and log line.
void CollectObject::collectGun() {
    engine::Log::error("Gun Collected");
    addToSelectedRifle(kAmmoRounds);
    cloneLevelTemplate(&GameManager::GunCollectEffect, transform());
    hideOutOfAmmoHint();
}

// `goal` points to the flag member to set, which lets the bomb and the hostage share this path.
void CollectObject::collectObjective(bool LevelTargetController::*goal, const char* banner) {
    engine::Log::error("{}", _collectObejct == CollectlableObject::Bomb ? "Bomb Collected" : "Civilion Collected");
    if (LevelTargetController* target = LevelTargetController::_Instance.get()) {
        // Must come before `CheckLevelFinish`, so that the check finds this objective already met.
        target->*goal = true;
    }
    GameManager* level = GameManager::_Instance.get();
    if (level != nullptr) {
        level->CheckLevelFinish();
    }
    GameManager::showTargetHelp(banner);
    if (level != nullptr) {
        // Scheduled by name on the manager, `kBannerTime` seconds from now, so the delay does not
        // hang on the pick-up.
        level->invoke("HideTargetHelpObj", kBannerTime);
    }
}

void CollectObject::registerType() {
    engine::Registry::instance()
        .define<CollectObject>("CollectObject")
        .field("_collectObejct", &CollectObject::_collectObejct)
        .field("player", &CollectObject::player)
        .field("IsObjectCollected", &CollectObject::IsObjectCollected)
        .op("Collect", &CollectObject::Collect);
}

}  // namespace game
