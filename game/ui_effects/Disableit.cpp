/*
 * Schedules the deactivation of its own object on each enable, and withdraws it if the object is
 * disabled sooner.
 */
#include "game/ui_effects/Disableit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void Disableit::onEnable() {
    // A pooled object shown again starts its time afresh.
    cancelInvoke("Disableobject");
    invoke("Disableobject", Timedelay);
}

void Disableit::onDisable() { cancelInvoke("Disableobject"); }

void Disableit::Disableobject() { gameObject().setActive(false); }

// The op has the same name as the string given to invoke and cancelInvoke, so they must be renamed
// together.
void Disableit::registerType() {
    engine::Registry::instance()
        .define<Disableit>("Disableit")
        .field("Timedelay", &Disableit::Timedelay)
        .op("Disableobject", &Disableit::Disableobject);
}

}  // namespace game
