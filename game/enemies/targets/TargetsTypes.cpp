/*
 * Adds the target components to the engine's registry through one call, which runs each class's
 * own registerType() in turn; a class left out of the list is not registered by it.
 */
#include "game/enemies/targets/TargetsTypes.h"

#include "game/enemies/targets/BoxMover.h"
#include "game/enemies/targets/CreateBaloon.h"
#include "game/enemies/targets/CreatePoints.h"
#include "game/enemies/targets/MoveObject.h"
#include "game/enemies/targets/MoveTarget.h"
#include "game/enemies/targets/RotateObject.h"

namespace game {

void registerTargetsTypes() {
    MoveTarget::registerType();
    MoveObject::registerType();
    CreateBaloon::registerType();
    BoxMover::registerType();
    RotateObject::registerType();
    CreatePoints::registerType();
}

}  // namespace game
