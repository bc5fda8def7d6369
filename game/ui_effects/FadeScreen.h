#pragma once
// A fading screen that hides its pointing arrow as soon as it is created.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class FadeScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> Arrow;

    void awake() override;

    static void registerType();
};

}  // namespace game
