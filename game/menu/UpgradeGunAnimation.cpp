/*
 * Shows a rifle shortly after start and, on request, tweens its parts to their places. Gunparts
 * and GunPartPosi are parallel lists paired by index, and that index also sets how late each part
 * leaves.
 */
#include "game/menu/UpgradeGunAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/menu/MenuRequests.h"

namespace game {

// The method is named by text, so renaming ShowGun means changing this string and its registration
// below.
void UpgradeGunAnimation::start() { invoke("ShowGun", kShowDelay); }

void UpgradeGunAnimation::ShowGun() {
    if (engine::GameObject* gun = Gun.get()) {
        gun->setActive(true);
    }
}

void UpgradeGunAnimation::AssembleGunParts() {
    auto* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    if (Gunparts.size() != GunPartPosi.size()) {
        engine::Log::warning("{}: {} gun parts for {} places; the extra ones stay", gameObject().path(),
                             Gunparts.size(), GunPartPosi.size());
    }
    menu::playGunAttachSound();
    // Stops at the shorter list: 5 parts with 3 places move parts 0 to 2.
    for (size_t i = 0; i < Gunparts.size() && i < GunPartPosi.size(); ++i) {
        engine::GameObject* part = Gunparts[i].get();
        const engine::GameObject* place = GunPartPosi[i].get();
        if (part == nullptr || place == nullptr) {
            // A skipped pair still uses up its index, so the later parts keep their delays and a
            // gap remains in the sequence.
            continue;
        }
        // The target is the place's world position at the time of the call. Part 3 leaves after 3
        // * 0.2 = 0.6 seconds and arrives at 1.6.
        tweens->moveTo(*part, place->transform().position(),
                       engine::TweenParams{}
                           .withTime(kPartTime)
                           .withDelay(kPartStagger * static_cast<float>(i))
                           .withEase("linear"));
    }
}

void UpgradeGunAnimation::registerType() {
    engine::Registry::instance()
        .define<UpgradeGunAnimation>("UpgradeGunAnimation")
        .field("Gun", &UpgradeGunAnimation::Gun)
        .field("Gunparts", &UpgradeGunAnimation::Gunparts)
        .field("GunPartPosi", &UpgradeGunAnimation::GunPartPosi)
        .op("ShowGun", &UpgradeGunAnimation::ShowGun)
        .op("AssembleGunParts", &UpgradeGunAnimation::AssembleGunParts);
}

}  // namespace game
