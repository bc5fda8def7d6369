#pragma once
// The player character; SelectedGunType and Gunindexvalue are the rifle chosen in the gun shop.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class playercontroller : public engine::Component {
public:
    static engine::Ref<playercontroller> Obj;
    static int32_t SelectedGunType;  // 1 assault, 2 sniper
    static int32_t Gunindexvalue;  // 0 to 9 within the type

    static void registerType();
};

}  // namespace game
