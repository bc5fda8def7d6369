#pragma once
// A finish volume: the player walking into it completes the level through the in-game page manager. It is a
// trigger, so the player's character controller sets it off; a squad agent named "AI_Player" does not.

#include "engine/core/Component.h"

namespace game {

class FinishTrigger : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void registerType();

private:
    void reached(engine::GameObject& other);
};

}  // namespace game
