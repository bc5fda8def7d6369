/*
 * On waking, either marks its object as kept across scene loads or, when an earlier kept object
 * already stands for it, switches its own object off and destroys it.
 */
#include "game/monetisation/DontDestroyOnLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace game {

bool DontDestroyOnLoad::anotherIsKept() const {
    // Roots alone are searched, so an earlier copy nested under another object is not found. The
    // object skips itself, and the match needs this component as well as the name.
    for (const auto& root : world().roots()) {
        if (root.get() != &gameObject() && world().keptOnLoad(*root) && root->name() == gameObject().name() &&
            root->getComponent<DontDestroyOnLoad>() != nullptr) {
            return true;
        }
    }
    return false;
}

void DontDestroyOnLoad::awake() {
    if (anotherIsKept()) {
        engine::Log::info("{} is kept from an earlier load: the newer one removes itself", gameObject().name());
        gameObject().setActive(false);  // the components after this one never wake
        world().destroy(gameObject());
        return;
    }
    world().keepOnLoad(gameObject());
}

void DontDestroyOnLoad::registerType() { engine::Registry::instance().define<DontDestroyOnLoad>("DontDestroyOnLoad"); }

}  // namespace game
