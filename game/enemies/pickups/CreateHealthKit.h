#pragma once
// A spawn point of a medical kit: on its first frame it places a copy of the level's health kit template
// (the level manager's `HealthPrefab`) where it stands.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class CreateHealthKit : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj;  // the copy made

    void start() override;

    static void registerType();
};

}  // namespace game
