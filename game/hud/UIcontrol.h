#pragma once
// The in-level HUD controller. Its statics carry the mode chosen in the menu into the level and hold the
// counters and control requests that the components of one level share.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class UIcontrol : public engine::Component {
public:
    static engine::Ref<UIcontrol> Obj;  // the HUD of the running level

    // Mode chosen in the menu.
    static bool isCareerMode;
    static bool isChallengeMode;
    static bool isFreeWorldMode;

    // Free-world mission rules.
    static bool isSerialAiTarget;  // enemies die in the order shown on the map
    static bool isKillAiWithinTime;  // a hit enemy must die within 10 s
    static bool isAiNotToKill;  // green-marked secret agents must be spared
    static int32_t Levelselected;  // mission chosen on the older mission page

    // Control requests of the running level.
    static bool Enableshoot;
    static bool Enablezoom;
    static bool CheckCrouch;
    static bool CheckJump;

    // Counters of the running level.
    static int32_t Leveltarget;  // enemies to kill to finish the level
    static int32_t Noofenemieskilled;
    static int32_t Noofheadshots;
    static int32_t Nooftimesplayeredead;
    static int32_t NoofAIplayerkilledbyplayer;
    static int32_t NoOfCiviliansSaved;
    static int32_t CiviliansTarget;
    static int32_t AiNummberIndex;
    static int32_t AiPlayerNotToKill;
    static int32_t TotalBonusCoins;  // bonus coins collected in this level

    static void registerType();
};

}  // namespace game
