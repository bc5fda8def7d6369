#pragma once
// The yard with the player, the HUD, a level manager and one of every pick-up, explosive and civilian
// (content/scenes/PickupTest.json).

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
class LevelTargetController;
}

namespace game::testing {

class PickupFixture : public PlayerFixture {
protected:
    /// The pick-up yard after its first frame.
    void loadPickupYard();
    /// A prefab placed at `position`, created; its first frame is the next one stepped.
    engine::GameObject& place(const std::string& prefab, const engine::Vec3& position);
    /// A level goal of this type, published as the running level's.
    LevelTargetController& objective(int32_t type);
    /// An object of the yard's level group, which the civilians leave: found anywhere by name.
    engine::GameObject* find(const std::string& name) const;
};

}  // namespace game::testing
