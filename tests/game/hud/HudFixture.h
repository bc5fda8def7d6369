#pragma once
// The yard with the player and the full HUD prefab, and an advert manager on a stand-in advert network whose
// videos the test ends as it likes.

#include <string>

#include "tests/game/player/PlayerFixture.h"

namespace engine::platform {
class AdNetworkDouble;
}

namespace game::testing {

class HudFixture : public PlayerFixture {
protected:
    /// An advert manager in the world that outlives scene loads, on a stand-in network.
    void withAdverts();
    /// Closes the video on screen (failing the test when none is) and runs the frame that reports it.
    void endVideo(bool rewarded);
    /// A button of the HUD by its path under the HUD root, clicked.
    void click(const std::string& path);
    bool shown(const std::string& path);
    std::string textOf(const std::string& path);

    engine::platform::AdNetworkDouble* ads = nullptr;
};

}  // namespace game::testing
