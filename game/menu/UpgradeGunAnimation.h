#pragma once
// The gun shop's display: reveals its rifle a moment after it appears and can assemble it, each part flying to
// its place one after another.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeGunAnimation : public engine::Component {
public:
    static constexpr float kShowDelay = 0.1f;
    static constexpr float kPartTime = 1.0f;
    static constexpr float kPartStagger = 0.2f;

    engine::Ref<engine::GameObject> Gun;
    std::vector<engine::Ref<engine::GameObject>> Gunparts;
    std::vector<engine::Ref<engine::GameObject>> GunPartPosi;  // where each part ends, by index

    void start() override;
    void ShowGun();
    void AssembleGunParts();

    static void registerType();
};

}  // namespace game
