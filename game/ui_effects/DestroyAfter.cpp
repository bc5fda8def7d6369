/*
 * Sets a named timer on enable that deactivates the object, and drops it on disable.
 */
#include "game/ui_effects/DestroyAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void DestroyAfter::onEnable() {
    cancelInvoke("Disableobject");
    invoke("Disableobject", destroyAfter);
}

// An object hidden after 0.05 of its 0.15 seconds would otherwise carry the old timer into its
// next showing.
void DestroyAfter::onDisable() { cancelInvoke("Disableobject"); }

void DestroyAfter::Disableobject() { gameObject().setActive(false); }

void DestroyAfter::registerType() {
    engine::Registry::instance()
        .define<DestroyAfter>("DestroyAfter")
        .field("destroyAfter", &DestroyAfter::destroyAfter)
        .op("Disableobject", &DestroyAfter::Disableobject);
}

}  // namespace game
