#pragma once
// Flat ground with the player at the origin, the HUD, the effect pools and an empty level group; a test puts a
// gunship spawner 30 m up and 40 m ahead of the player and runs its first frames.

#include <string>

#include "engine/core/GameObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
class Choppergun;
class SetChoppersetup;
}  // namespace game

namespace game::testing {

class GunshipFixture : public PlayerFixture {
protected:
    ~GunshipFixture() override;

    /// Loads the yard with a spawner of `count` gunships and runs its first frames; with a count above 1 the
    /// spawner sends its first gunship at once.
    void loadGunshipYard(int count = 2, int target = 0);
    SetChoppersetup& spawner();
    /// The gunship the spawner sent last.
    Choppergun& gunship();
    /// Shoots the gunship `times` times, as the player's rifle reaches its hull.
    void hit(Choppergun& gunship, int times = 1);
    /// Steps whole frames until `seconds` of game time have passed.
    void runFor(float seconds);
    float playerHitpoints();

    static constexpr float kSpawnHeight = 30.0f;
    static constexpr float kSpawnAhead = 40.0f;
};

}  // namespace game::testing
