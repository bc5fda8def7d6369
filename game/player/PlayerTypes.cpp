#include "game/player/PlayerTypes.h"

#include "game/player/CameraControllesAssaults.h"
#include "game/player/Finalbullet.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"

namespace game {

void registerPlayerTypes() {
    playercontroller::registerType();
    raycastfire::registerType();
    CameraControllesAssaults::registerType();
    Finalbullet::registerType();
}

}  // namespace game
