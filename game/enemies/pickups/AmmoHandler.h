#pragma once
// The trigger volume of an ammunition pack: the player walking into it hides the pack's model (its parent).

#include "engine/core/Component.h"

namespace game {

class AmmoHandler : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;

    static void registerType();
};

}  // namespace game
