#pragma once
// The clip set behind a soldier's animation triggers: on creation it gives the animator on its object one
// transition per trigger into the state that trigger names ("Walk" into the walk clip, "Shoot2" into crouched fire,
// "Standhit" into the hit clip, ...), from every state but the one-shot states, which play to their end and then
// return to the state given for them (a hit back to aiming). The states and their clips are the animator's own
// (content/anim). A trigger that names the state the soldier is in leads nowhere, so re-setting it every frame,
// as the soldier does, does not restart the clip.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SoldierAnimationSet final : public engine::Component {
public:
    // Trigger i leads into state triggerStates[i].
    std::vector<std::string> triggers{"Idle1", "Idle2", "Walk", "Run", "Shoot1", "Shoot2", "ShootingIdle1",
                                      "Standtosit", "Sit", "Standhit", "Sithit", "Reload", "Death"};
    std::vector<std::string> triggerStates{"Idle", "Idle2", "Walk", "Run", "Fire", "CrouchFire", "Aim",
                                           "Crouch", "Crouch", "Hit", "CrouchHit", "Reload", "Death"};
    // One-shot state i plays to its end and returns to returnStates[i]; only `interruptTriggers` leave it early.
    std::vector<std::string> oneShotStates{"Hit", "CrouchHit", "Reload"};
    std::vector<std::string> returnStates{"Aim", "CrouchFire", "Aim"};
    std::vector<std::string> interruptTriggers{"Death"};
    float blendTime = 0.15f;  // seconds each transition blends over

    void awake() override;

    static void registerType();

private:
    bool isOneShot(const std::string& state) const;
    bool interrupts(const std::string& trigger) const;
};

}  // namespace game
