#pragma once
// A spawn point of an ammunition pack: on its first frame it places a copy of the level's ammunition template
// (the level manager's `AmmoPrefab`) where it stands.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class CreateAmmoKit : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj;  // the copy made

    void start() override;

    static void registerType();
};

}  // namespace game
