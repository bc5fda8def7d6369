#pragma once
// Drives the agent's animator from what it does: the walking speed, aiming, crouching in cover, and triggers for
// a shot, a reload, a hit and the death. Parameter names are fields, so a figure's controller can use its own.
// Parameters the animator does not have are skipped.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace squadai {

class AgentGun;
class BehaviourController;

class AgentAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string speedParameter = "Speed";
    std::string aimParameter = "Aim";
    std::string crouchParameter = "Crouch";
    std::string fireTrigger = "Fire";
    std::string reloadTrigger = "Reload";
    std::string hitTrigger = "Hit";
    std::string deathTrigger = "Death";

    void playFire();
    void playReload();
    void playHit();
    void playDeath();

    void awake() override;
    void update() override;

private:
    void trigger(const std::string& name);
    engine::Ref<BehaviourController> mind_;
    engine::Ref<AgentGun> gun_;
    uint64_t searchStamp_ = 0;  // GameObject::structureStamp() when mind_ and gun_ were last looked for
    bool searched_ = false;
};

}  // namespace squadai
