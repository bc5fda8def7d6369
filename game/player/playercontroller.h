#pragma once
// The player character; SelectedGunType and Gunindexvalue are the rifle chosen in the gun shop.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class playercontroller : public engine::Component {
public:
    bool canrun = true;  // written by the rifle in hand: false while aiming
    bool Finalbulletnow = false;  // the final-bullet sequence has started; the player's shots no longer resolve
    int32_t Assignweapondamagevalue = 0;  // damage value of the gun in hand

    /// Publishes the player in Obj.
    void awake() override { Obj = this; }

    static engine::Ref<playercontroller> Obj;
    static int32_t SelectedGunType;  // 1 assault, 2 sniper
    static int32_t Gunindexvalue;  // 0 to 9 within the type

    static void registerType();
};

}  // namespace game
