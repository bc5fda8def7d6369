/*
 * Adds a yaw step to the object's local Euler angles on each update, scaled by unscaled time, so
 * the turn keeps its pace even when the time scale is zero.
 */
#include "game/menu/MenuBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace game {

void MenuBackdrop::update() {
    engine::Transform& transform = gameObject().transform();
    engine::Vec3 euler = transform.localEulerAngles();
    euler.y += DegreesPerSecond * world().time().unscaledDeltaTime;
    transform.setLocalEulerAngles(euler);
}

void MenuBackdrop::registerType() {
    engine::Registry::instance()
        .define<MenuBackdrop>("MenuBackdrop")
        .field("DegreesPerSecond", &MenuBackdrop::DegreesPerSecond);
}

}  // namespace game
