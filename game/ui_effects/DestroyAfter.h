#pragma once
// Puts its object away destroyAfter seconds after each showing. Despite its name it only deactivates, so pooled
// effects can be shown again.

#include "engine/core/Component.h"

namespace game {

class DestroyAfter : public engine::Component {
public:
    float destroyAfter = 0.15f;  // seconds shown

    void onEnable() override;
    void onDisable() override;
    void Disableobject();

    static void registerType();
};

}  // namespace game
