#include "game/player/PlayerTypes.h"

#include "game/player/BulletHit.h"
#include "game/player/CameraController.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/CameraRenderingScript.h"
#include "game/player/Camrotate.h"
#include "game/player/Finalbullet.h"
#include "game/player/GenericShooter_Assault.h"
#include "game/player/InitCamController.h"
#include "game/player/LookCamera.h"
#include "game/player/Poolmanager.h"
#include "game/player/RayCastFire_Assault.h"
#include "game/player/RifleCore.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"

namespace game {

void registerPlayerTypes() {
    playercontroller::registerType();
    raycastfire::registerType();
    LookCamera::registerType();  // before the two look cameras that name it as their base
    CameraControllesAssaults::registerType();
    Finalbullet::registerType();
    RifleCore::registerType();  // before the two rifles that name it as their base
    genericShooter::registerType();
    GenericShooter_Assault::registerType();
    weaponSway::registerType();
    shell::registerType();
    Poolmanager::registerType();
    BulletHit::registerType();
    RayCastFire_Assault::registerType();
    // The aim cameras and the touch controls.
    CameraController::registerType();
    ZoomScript::registerType();
    Camrotate::registerType();
    InitCamController::registerType();
    InitCamPoint::registerType();
    CameraRenderingScript::registerType();
    Virtualjoystick::registerType();
    // The player's body.
    Ikweight::registerType();
}

}  // namespace game
