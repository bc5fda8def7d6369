#pragma once
// The aim camera's look control.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CameraControllesAssaults : public engine::Component {
public:
    static engine::Ref<CameraControllesAssaults> myScript;
    static bool Ignorenow;  // look suspended while the player controls are hidden
    static float _targetFieldOfView;  // the main camera's field of view, written by the rifle in hand

    static void registerType();
};

}  // namespace game
