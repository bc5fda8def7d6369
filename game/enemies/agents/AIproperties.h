#pragma once
// The game's set-up of one agent: it wires the agent's package components together, gives it its team, switches
// its behaviours, freezes and unfreezes it, and runs the respawn of team battle agents.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace squadai {
enum class AgentType : int32_t;
enum class IdleBehaviour : int32_t;
class AgentAnimation;
class AgentSound;
class AimController;
class BehaviourController;
class CoverFinder;
class TargetRecord;
}  // namespace squadai

namespace game {

class AIGun;
class AIHealth;
class CheckMapobject;

class AIproperties : public engine::Component {
public:
    enum class Bullettype : int32_t { Rifle = 0, Smg = 1, Sniper = 2, Shotgun = 3 };
    enum class Teamtype : int32_t { AIteam = 0, Playerteam = 1 };

    static constexpr int kAgentLayer = 15;  // the agents' limbs and hit boxes
    static constexpr int kSoldierLayer = 10;  // the scripted soldiers' and gunships'
    static constexpr int32_t kEnemyTeamID = 1;
    static constexpr int32_t kPlayerTeamID = 2;
    static constexpr float kTeamNoticeDistance = 200.0f;
    static constexpr float kRespawnDelay = 3.0f;
    static constexpr float kRepositionDelay = 0.1f;

    Bullettype _Currentbullettype = Bullettype::Rifle;
    engine::Ref<engine::Animator> AIanim;
    engine::Ref<squadai::BehaviourController> _Basescriptref;
    engine::Ref<squadai::AimController> _Rotatetoaimref;
    engine::Ref<squadai::AgentSound> _Soundscriptref;
    engine::Ref<squadai::CoverFinder> _Coverfinderref;
    engine::Ref<AIGun> _Gunscript;
    engine::Ref<squadai::AgentAnimation> _Animationscriptref;
    engine::Ref<squadai::TargetRecord> _Targetscriptref;
    engine::Ref<AIHealth> _Healthscriptref;
    engine::Ref<engine::GameObject> Guneffects;  // hidden when the agent freezes or dies
    Teamtype AIteamtype = Teamtype::AIteam;
    int32_t Playerslistindexvalue = 0;  // row in the team battle statistics
    engine::Vec3 initalpos{0.0f};  // where it was created: the respawn point of last resort
    engine::Ref<engine::NavAgent> Currentagent;  // found on the first frame
    float Damagevalue = 5.0f;  // copied to the gun by SetTeamsNow
    engine::Vec3 pos{0.0f};  // the chosen respawn point
    int32_t Noofenemieskilledbyme = 0;
    int32_t Nooftimesdied = 0;
    engine::Ref<CheckMapobject> Thischeckmapbj;
    float Initialhealthvalue = 0.0f;  // scale of the health bar

    void awake() override;
    void start() override;

    void Disableallcomponents();
    void Enableallcomponents();
    void SetTeamsNow();
    void SetEngageNow();
    void SetPatrolbehaviournow();
    void CheckHealthbarstatnow(float currenthealthvalue);
    void Disablemapicon();
    void ResetAIPlayernow();
    void Resetnow();
    void Setpositiondone();

    // --- what the spawner sets ---
    void setHealth(float value);
    void setPatrolRoute(engine::GameObject* node);
    void setKeyPosition(engine::GameObject* node);
    void setNoticeDistance(float distance);
    /// A berserker that patrols its node, or wanders without one.
    void useFollowProfile(bool hasPatrolNode);
    /// A tactical fighter that patrols its node, or searches without one.
    void useTacticalProfile(bool hasPatrolNode);

    /// The navigation agent and the pose let go of the body (death), so that it falls where it stands.
    void stopLegs();
    /// Both take the body again (respawn).
    void standUp();

    /// The bone the agent aims with (its chest); null without an aim component.
    engine::GameObject* spineBone() const;

    static void registerType();

private:
    void findComponents();
    void setPartsEnabled(bool enabled);
    void setPoseEnabled(bool enabled);
    void useProfile(squadai::AgentType style, squadai::IdleBehaviour withoutNode, bool hasPatrolNode,
                    float maxDistanceToCover);
    void setSideFlags(bool enemy);
    void setHealthbarFill(float fill);
    void showHealthbar(bool shown);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::AIproperties::Bullettype> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<game::AIproperties::Teamtype> {
    static const EnumInfo& info();
};
