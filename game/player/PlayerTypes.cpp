#include "game/player/PlayerTypes.h"

#include "game/player/BulletHit.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/Finalbullet.h"
#include "game/player/Poolmanager.h"
#include "game/player/RayCastFire_Assault.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"

namespace game {

void registerPlayerTypes() {
    playercontroller::registerType();
    raycastfire::registerType();
    CameraControllesAssaults::registerType();
    Finalbullet::registerType();
    genericShooter::registerType();
    weaponSway::registerType();
    shell::registerType();
    Poolmanager::registerType();
    BulletHit::registerType();
    RayCastFire_Assault::registerType();
}

}  // namespace game
