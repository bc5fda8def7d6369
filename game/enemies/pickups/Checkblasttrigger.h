#pragma once
// The trigger volume around an explosive: the player walking into it sets off its explosion object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class Checkblasttrigger : public engine::Component {
public:
    engine::Ref<engine::GameObject> Blastobj;  // the explosion, authored inactive

    void onTriggerEnter(engine::Collider& other) override;

    static void registerType();
};

}  // namespace game
