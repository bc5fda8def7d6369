#include "game/hud/UIcontrol.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<UIcontrol> UIcontrol::Obj;
bool UIcontrol::isCareerMode = false;
bool UIcontrol::isChallengeMode = false;
bool UIcontrol::isFreeWorldMode = false;
bool UIcontrol::isSerialAiTarget = false;
bool UIcontrol::isKillAiWithinTime = false;
bool UIcontrol::isAiNotToKill = false;
int32_t UIcontrol::Levelselected = 1;
bool UIcontrol::Enableshoot = false;
bool UIcontrol::Enablezoom = false;
bool UIcontrol::CheckCrouch = false;
bool UIcontrol::CheckJump = false;
int32_t UIcontrol::Leveltarget = 0;
int32_t UIcontrol::Noofenemieskilled = 0;
int32_t UIcontrol::Noofheadshots = 0;
int32_t UIcontrol::Nooftimesplayeredead = 0;
int32_t UIcontrol::NoofAIplayerkilledbyplayer = 0;
int32_t UIcontrol::NoOfCiviliansSaved = 0;
int32_t UIcontrol::CiviliansTarget = 0;
int32_t UIcontrol::AiNummberIndex = 0;
int32_t UIcontrol::AiPlayerNotToKill = 0;
int32_t UIcontrol::TotalBonusCoins = 0;

void UIcontrol::registerType() {
    engine::Registry::instance()
        .define<UIcontrol>("UIcontrol")
        .staticField("Obj", &Obj)
        .staticField("isCareerMode", &isCareerMode)
        .staticField("isChallengeMode", &isChallengeMode)
        .staticField("isFreeWorldMode", &isFreeWorldMode)
        .staticField("isSerialAiTarget", &isSerialAiTarget)
        .staticField("isKillAiWithinTime", &isKillAiWithinTime)
        .staticField("isAiNotToKill", &isAiNotToKill)
        .staticField("Levelselected", &Levelselected)
        .staticField("Enableshoot", &Enableshoot)
        .staticField("Enablezoom", &Enablezoom)
        .staticField("CheckCrouch", &CheckCrouch)
        .staticField("CheckJump", &CheckJump)
        .staticField("Leveltarget", &Leveltarget)
        .staticField("Noofenemieskilled", &Noofenemieskilled)
        .staticField("Noofheadshots", &Noofheadshots)
        .staticField("Nooftimesplayeredead", &Nooftimesplayeredead)
        .staticField("NoofAIplayerkilledbyplayer", &NoofAIplayerkilledbyplayer)
        .staticField("NoOfCiviliansSaved", &NoOfCiviliansSaved)
        .staticField("CiviliansTarget", &CiviliansTarget)
        .staticField("AiNummberIndex", &AiNummberIndex)
        .staticField("AiPlayerNotToKill", &AiPlayerNotToKill)
        .staticField("TotalBonusCoins", &TotalBonusCoins);
}

}  // namespace game
