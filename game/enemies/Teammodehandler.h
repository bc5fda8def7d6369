#pragma once
// Runs a team battle; its statics are the match state that the player and the agents share.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Teammodehandler : public engine::Component {
public:
    static engine::Ref<Teammodehandler> Obj;  // the running handler, set only in team battle
    static std::string Storeteammodelevel;  // saved key of the team battle level
    static int32_t Teammodelevelnumber;  // current team battle level, 1 to 25 once a match runs
    static int32_t AIteamhealthvalue;
    static int32_t Playerteamhealthvalue;
    static int32_t AIteammemberskilled;
    static int32_t Playerteammemberskilled;
    static int32_t Teamtargetvalue;  // kill target of the match; 0 or less: none
    static bool Stopchecking;  // the match is over

    static void registerType();
};

}  // namespace game
