/*
 * Turns its object towards TargetObj at each late update, and leaves the rotation as it is while
 * there is no target.
 */
#include "game/player/InitCamController.h"

#include "engine/core/Reflection.h"

namespace game {

void InitCamController::lateUpdate() {
    if (const engine::GameObject* target = TargetObj.get()) {
        transform().lookAt(target->transform());
    }
}

void InitCamController::registerType() {
    engine::Registry::instance()
        .define<InitCamController>("InitCamController")
        .field("TargetObj", &InitCamController::TargetObj);
}

void InitCamPoint::registerType() { engine::Registry::instance().define<InitCamPoint>("InitCamPoint"); }

}  // namespace game
