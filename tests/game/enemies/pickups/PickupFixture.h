#pragma once
// The yard with the player, the HUD and one of every pick-up, explosive and civilian (content/scenes/
// PickupTest.json), and a stand-in level objective while the level's own is not part of the build.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {

class PickupFixture : public PlayerFixture {
protected:
    PickupFixture();

    /// The pick-up yard after its first frame.
    void loadPickupYard();
    /// A prefab placed at `position`, created; its first frame is the next one stepped.
    engine::GameObject& place(const std::string& prefab, const engine::Vec3& position);
    /// The level's objective controller (the game's when it has one), published as its instance.
    engine::Component& objective();
    /// An object of the yard's level group, which the civilians leave: found anywhere by name.
    engine::GameObject* find(const std::string& name) const;
};

}  // namespace game::testing
