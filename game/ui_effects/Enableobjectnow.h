#pragma once
// Switches the menu's theme music object on as soon as it is created.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class Enableobjectnow : public engine::Component {
public:
    engine::Ref<engine::GameObject> MainTheme;

    void awake() override;

    static void registerType();
};

}  // namespace game
