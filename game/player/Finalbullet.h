#pragma once
// The final-bullet camera rig; its statics hold the last kill it replays.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Finalbullet : public engine::Component {
public:
    static engine::Ref<engine::GameObject> Hitobj;  // object last hit by the player's shot
    static engine::Vec3 Finalcharacterpos;  // world position of the target
    static engine::Vec3 Finalcampos;  // local position of the shot component at the hit
    static engine::Vec3 Finalcamrot;  // local Euler angles of the shot component at the hit

    static void registerType();
};

}  // namespace game
