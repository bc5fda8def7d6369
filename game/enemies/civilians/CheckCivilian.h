#pragma once
// A civilian's body part: the crosshair resting on it names what it is, so the player holds fire.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CheckCivilian : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> myRigidBody;  // the part's body, found on creation

    void awake() override;

    /// The HUD's enemy label reads "Civilian".
    void showNotToKillAI();

    static void registerType();
};

}  // namespace game
