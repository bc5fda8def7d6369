#pragma once
// Where the player starts a level: this object's place in a career or challenge group, one of the authored
// start points in free world, this object's place and heading otherwise.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class Setplayerposition : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> PlayerPosi;  // free-world start points

    void start() override;

    static void registerType();
};

}  // namespace game
