#pragma once
// A trigger zone that alerts the scripted soldiers walking into it: each enemy-layer collider that enters passes
// "Alertplayernow" to the soldier it belongs to.

#include "engine/core/Component.h"

namespace game {

class CheckAIplayeralert final : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;

    static void registerType();
};

}  // namespace game
