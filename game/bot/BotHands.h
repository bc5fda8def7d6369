#pragma once
// The bot's hands on the game's own controls, as a player on a phone or a desktop uses them: one finger dragged
// off the controls turns the look, the movement keys walk, and the HUD's buttons fire, aim, change the rifle, use
// a medical kit and jump. Nothing else moves the player.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game::bot {

class Hands {
public:
    explicit Hands(engine::World& world) : world_(world) {}

    /// Drags the look finger so that the wanted look turns by (yaw, upward pitch) degrees this frame.
    void turn(engine::Vec2 degrees);
    /// Walks along a world direction (its length ignored; zero stands still) with the movement keys.
    void walk(const engine::Vec3& direction);
    /// Holds or releases the fire button.
    void holdFire(bool down);
    /// Presses the zoom button when the rifle's aim is not as wanted.
    void aim(bool wanted);
    void changeRifle();
    void useMedicalKit();
    void jump();
    /// Presses an interface button by its path; false when it is not there to press.
    bool press(const std::string& path);
    /// Lets go of everything: finger, keys, fire.
    void releaseAll();

    static constexpr const char* kFire = "HUD/Controls/Fire";
    static constexpr const char* kZoom = "HUD/Controls/Zoom";
    static constexpr const char* kChangeGun = "HUD/Controls/ChangeGun";
    static constexpr const char* kHealthPack = "HUD/Controls/HealthPack";
    static constexpr const char* kJump = "HUD/Controls/Jump";

private:
    void key(const char* name, bool down);
    int finger() const { return fingerId_; }

    engine::World& world_;
    bool fingerDown_ = false;
    int fingerId_ = 7;
    engine::Vec2 finger_{0.0f};
    bool fireHeld_ = false;
    bool keys_[4] = {};  // W A S D
};

}  // namespace game::bot
