/*
 * Clones one agent when the spawner wakes and sets it up for the mode in play. The solo path takes
 * the health from the free-world difficulty or a level table, picks a behaviour profile and counts
 * the agent into the level's target. The team battle path takes the side from the spawner and the
 * health from that side's shared value, and leaves the target alone. Both paths keep the clone in
 * obj, which awake then uses to hand over the notice distance.
 */
#include "game/enemies/agents/CreateAIplayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/LevelHooks.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"

// The names and numbers repeat the AItype enumerators in the header, so a new type has to be added
// in both places. The table is built on first use and lives on, which keeps the returned reference
// valid.
const engine::EnumInfo& engine::EnumTraits<game::CreateAIplayer::AItype>::info() {
    static const EnumInfo types{"AItype", {{"Followplayer", 0}, {"Tacticalplayer", 1}}};
    return types;
}

const engine::EnumInfo& engine::EnumTraits<game::CreateAIplayer::PlayerTeam>::info() {
    static const EnumInfo types{"PlayerTeam", {{"AIplayerTeam", 0}, {"PlayerTeam", 1}}};
    return types;
}

namespace game {
namespace {

// Prefab names for instantiatePrefab. When one of them yields no clone, the spawner logs an error
// and creates no agent.
constexpr const char* kSoloTemplate = "AIplayer_2";
constexpr const char* kEnemyTeamTemplate = "AICharacter1";
constexpr const char* kAllyTemplate = "AICharacter2";

// Free-world health by the difficulty chosen on its page; -1 keeps the spawner's own value.
int32_t freeWorldHealth(int32_t difficulty) {
    switch (difficulty) {
        case 0: return 100;
        case 1: return 250;
        case 2: return 400;
        default: return -1;
    }
}

}  // namespace

// Returns null without a current scene manager or when the template cannot be instantiated; both
// callers check for that.
engine::GameObject* CreateAIplayer::cloneAgent(const char* templateName) {
    engine::SceneManager* scenes = engine::SceneManager::current();
    if (scenes == nullptr) {
        return nullptr;
    }
    // Built under an inactive holder and placed before it wakes, so that the agent's own set-up sees where it
    // stands; it then lives under the spawner, where scripts and the level group find it.
    engine::World& w = world();
    engine::GameObject& holder = w.createObject("Spawning", &gameObject());
    holder.setActive(false);
    engine::GameObject* clone = scenes->instantiatePrefab(templateName, &holder);
    if (clone != nullptr) {
        clone->transform().setPositionAndRotation(transform().position(), transform().rotation());
        clone->transform().setParent(&transform(), true);
    }
    // The clone has to be out of the holder by now, or it would go down with it. This also runs
    // after a failed instantiation, so no empty holder stays under the spawner.
    w.destroyImmediate(holder);
    return clone;
}

void CreateAIplayer::awake() {
    if (Menupage::IsSolomode) {
        spawnSolo();
    } else {
        spawnTeamBattle();
    }
    // Comes after both paths, so the distance is set on top of the profile or team set-up. obj is
    // empty when the cloning failed.
    if (obj) {
        if (AIproperties* agent = obj->getComponent<AIproperties>()) {
            agent->setNoticeDistance(LineOfSight);
        }
    }
}

int32_t CreateAIplayer::soloHealth() const {
    if (UIcontrol::isFreeWorldMode) {
        const int32_t byDifficulty = freeWorldHealth(FreeWorldTargetPage::AIDificulty);
        // A difficulty outside 0 to 2 comes back as -1, and the spawner's own Healthvalue is used.
        return byDifficulty >= 0 ? byDifficulty : Healthvalue;
    }
    const UIcontrol* hud = UIcontrol::Obj.get();
    const char* tableName = UIcontrol::isChallengeMode ? "ChallengeLevelHealthvalues" : "LevelHealthvalues";
    if (hud == nullptr) {
        engine::Log::warning("CreateAIplayer {}: no HUD for {}, health stays {}", gameObject().name(), tableName,
                             Healthvalue);
        return Healthvalue;
    }
    const std::vector<int32_t>& table =
        UIcontrol::isChallengeMode ? hud->ChallengeLevelHealthvalues : hud->LevelHealthvalues;
    // Levels count from 1 and the table from 0: level 1 reads entry 0. With 20 entries, level 21
    // gives index 20 and level 0 gives -1; both are refused below.
    const int32_t index = LevelselectionPage::CurrentLevel - 1;
    if (index < 0 || index >= static_cast<int32_t>(table.size())) {
        engine::Log::warning("CreateAIplayer {}: {} has no entry for level {} ({} entries), health stays {}",
                             gameObject().name(), tableName, LevelselectionPage::CurrentLevel, table.size(),
                             Healthvalue);
        return Healthvalue;
    }
    return table[static_cast<size_t>(index)];
}

void CreateAIplayer::spawnSolo() {
    obj = cloneAgent(kSoloTemplate);
    if (!obj) {
        engine::Log::error("CreateAIplayer {}: no agent template {}", gameObject().name(), kSoloTemplate);
        return;
    }
    // Overwrites the spawner's own value, which soloHealth uses as its fallback, so the health has
    // to be worked out before this field changes.
    Healthvalue = soloHealth();
    if (AIproperties* agent = obj->getComponent<AIproperties>()) {
        CreateAiPlayer(*agent);
    }
}

// Needs Healthvalue to be settled already. It runs only for a clone that has AIproperties, so a
// failed spawn does not raise the level's target.
void CreateAIplayer::CreateAiPlayer(AIproperties& agent) {
    agent.setHealth(static_cast<float>(Healthvalue));
    if (Patrolingnode) {
        agent.setPatrolRoute(Patrolingnode.get());
    }
    // The profile is told whether there is a node because it must choose another idle behaviour
    // without one.
    if (Currentplayertype == AItype::Followplayer) {
        agent.useFollowProfile(Patrolingnode.get() != nullptr);
        // On level 1 a Followplayer agent gets this call after its profile has been chosen;
        // tactical agents never do.
        if (UIcontrol::Levelselected == 1) {
            agent.SetPatrolbehaviournow();
        }
    } else {
        agent.useTacticalProfile(Patrolingnode.get() != nullptr);
    }
    countIntoTarget();
}

void CreateAIplayer::countIntoTarget() {
    // The count is static and shared by the spawners, so an agent's number depends on the order in
    // which they wake.
    UIcontrol::Leveltarget += 1;
    // The agent that must be spared is numbered like the others but is no target.
    if (UIcontrol::isAiNotToKill && UIcontrol::Leveltarget == UIcontrol::AiNummberIndex) {
        UIcontrol::Leveltarget = UIcontrol::AiNummberIndex - 1;
    }
}

void CreateAIplayer::spawnTeamBattle() {
    const bool ally = _Currentplayerteamtype == PlayerTeam::PlayerTeam;
    const char* templateName = ally ? kAllyTemplate : kEnemyTeamTemplate;
    obj = cloneAgent(templateName);
    engine::Log::info("Create player {} Create AIplayer {}", Teammodehandler::Playerteamhealthvalue,
                      Teammodehandler::AIteamhealthvalue);
    if (!obj) {
        engine::Log::error("CreateAIplayer {}: no agent template {}", gameObject().name(), templateName);
        return;
    }
    AIproperties* agent = obj->getComponent<AIproperties>();
    if (agent == nullptr) {
        return;
    }
    // The side is stored before SetTeamsNow runs, and the health is given after it.
    agent->AIteamtype = ally ? AIproperties::Teamtype::Playerteam : AIproperties::Teamtype::AIteam;
    Healthvalue = ally ? Teammodehandler::Playerteamhealthvalue : Teammodehandler::AIteamhealthvalue;
    // Unlike the solo path, this passes the node even when it is null, and as a key position
    // instead of a patrol route.
    agent->setKeyPosition(Patrolingnode.get());
    agent->SetTeamsNow();
    agent->setHealth(static_cast<float>(Healthvalue));
    // Replaces the clone's object name; a clone without AIproperties has already returned above
    // and gets none.
    obj->setName(levelhooks::getRandomname());
}

void CreateAIplayer::registerType() {
    // The strings are the names under which reflection finds the fields, so renaming a member in
    // C++ need not change them.
    engine::Registry::instance()
        .define<CreateAIplayer>("CreateAIplayer")
        .field("Healthvalue", &CreateAIplayer::Healthvalue)
        .field("Patrolingnode", &CreateAIplayer::Patrolingnode)
        .field("LineOfSight", &CreateAIplayer::LineOfSight)
        .field("Currentplayertype", &CreateAIplayer::Currentplayertype)
        .field("_Currentplayerteamtype", &CreateAIplayer::_Currentplayerteamtype)
        .field("obj", &CreateAIplayer::obj);
}

}  // namespace game
