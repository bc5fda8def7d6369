#pragma once
// The level-start camera keeps looking at the target the level set-up gives it. `InitCamPoint` beside it only
// marks a point of such a camera path in the scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class InitCamController : public engine::Component {
public:
    engine::Ref<engine::GameObject> TargetObj;

    void lateUpdate() override;

    static void registerType();
};

class InitCamPoint : public engine::Component {
public:
    static void registerType();
};

}  // namespace game
