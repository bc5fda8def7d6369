/*
 * Defines the statics of the gun page's class, which other older menu pages reach without an
 * instance, and registers them by name as static fields.
 */
#include "game/menu/Upgradepage.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<Upgradepage> Upgradepage::Obj;
int32_t Upgradepage::Gunindexvalue = 0;
std::string Upgradepage::Gunsunlocked = "Gunsunlocked";
std::string Upgradepage::Totalcash = "Totalcash";
// The mission list passes this text to saved::getInt as its key, so changing it would lose sight
// of counts already saved.
std::string Upgradepage::Totalmissionsunlocked = "Totalmissionsunlocked";
std::string Upgradepage::Sensitivityvalue = "Sensitivityvalue";
std::string Upgradepage::Upgradesextended = "Upgradesextended";

void Upgradepage::registerType() {
    engine::Registry::instance()
        .define<Upgradepage>("Upgradepage")
        .staticField("Obj", &Obj)
        .staticField("Gunindexvalue", &Gunindexvalue)
        .staticField("Gunsunlocked", &Gunsunlocked)
        .staticField("Totalcash", &Totalcash)
        .staticField("Totalmissionsunlocked", &Totalmissionsunlocked)
        .staticField("Sensitivityvalue", &Sensitivityvalue)
        .staticField("Upgradesextended", &Upgradesextended);
}

}  // namespace game
