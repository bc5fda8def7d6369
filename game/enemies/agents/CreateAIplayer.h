#pragma once
// A spawner placed in a level group: when the group is activated it clones an agent from its template (the clone
// lives under the spawner), gives it its health, team, behaviours and notice distance, and (outside team battle)
// counts it into the level's target.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class AIproperties;

class CreateAIplayer : public engine::Component {
public:
    enum class AItype : int32_t { Followplayer = 0, Tacticalplayer = 1 };
    enum class PlayerTeam : int32_t { AIplayerTeam = 0, PlayerTeam = 1 };

    int32_t Healthvalue = 100;
    engine::Ref<engine::GameObject> Patrolingnode;  // the single patrol node, or none
    float LineOfSight = 10000.0f;  // the agent's greatest distance to notice a target
    AItype Currentplayertype = AItype::Followplayer;
    PlayerTeam _Currentplayerteamtype = PlayerTeam::AIplayerTeam;
    engine::Ref<engine::GameObject> obj;  // the spawned clone

    void awake() override;

    /// The health of a solo-mode agent on this spawner: by difficulty in the free world, else the HUD's table entry
    /// for the current level (the spawner's own value, with a log line, when the table has none).
    int32_t soloHealth() const;

    static void registerType();

private:
    engine::GameObject* cloneAgent(const char* templateName);
    void spawnSolo();
    void spawnTeamBattle();
    void CreateAiPlayer(AIproperties& agent);
    static void countIntoTarget();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::CreateAIplayer::AItype> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<game::CreateAIplayer::PlayerTeam> {
    static const EnumInfo& info();
};
