#pragma once
// Root of the older mission menu. Its flags record the route the player took through the older pages;
// IsSolomode is false only in team battle.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Menupage : public engine::Component {
public:
    static engine::Ref<Menupage> Obj;
    static bool IsSolomode;
    static bool Isstarted;  // the root has run its first frame once
    static bool Checkistwoway;
    static bool Missionmode;
    static bool Nightmode;
    static bool IsMultiplayer;
    static bool IsFromChallengespage;
    static bool IsFromDayNightmodepage;

    static void registerType();
};

}  // namespace game
