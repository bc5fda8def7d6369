/*
 * Defines the static members Settingspage shares and registers both, so they can be reached by
 * name through the registry.
 */
#include "game/menu/Settingspage.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<Settingspage> Settingspage::Obj;
bool Settingspage::IsMute = false;

void Settingspage::registerType() {
    engine::Registry::instance()
        .define<Settingspage>("Settingspage")
        .staticField("Obj", &Obj)
        .staticField("IsMute", &IsMute);
}

}  // namespace game
