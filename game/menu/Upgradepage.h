#pragma once
// The older gun page. Besides the gun on show it names the saved keys of the older menu.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Upgradepage : public engine::Component {
public:
    static engine::Ref<Upgradepage> Obj;
    static int32_t Gunindexvalue;  // gun shown; also read by the HUD and the final-bullet rig
    static std::string Gunsunlocked;
    static std::string Totalcash;
    static std::string Totalmissionsunlocked;
    static std::string Sensitivityvalue;
    static std::string Upgradesextended;

    static void registerType();
};

}  // namespace game
