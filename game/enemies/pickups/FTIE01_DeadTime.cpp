/*
 * Schedules the object's destruction once, in `awake`, so a `deadtime` changed later has no
 * effect; 2.5 removes it after 2.5 seconds.
 */
#include "game/enemies/pickups/FTIE01_DeadTime.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace game {

void FTIE01_DeadTime::awake() {
    if (deadtime != 0.0f) {
        world().destroy(gameObject(), deadtime);
    }
}

void FTIE01_DeadTime::registerType() {
    engine::Registry::instance()
        .define<FTIE01_DeadTime>("FTIE01_DeadTime")
        .field("deadtime", &FTIE01_DeadTime::deadtime);
}

}  // namespace game
