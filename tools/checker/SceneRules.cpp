/*
 * Checks a loaded scene, or a single prefab, for content mistakes and appends one entry per
 * finding to the caller's list. For a scene, a short-lived Rules object first examines the level
 * lists and their number tables, then the team-battle groups, and lastly walks the object tree for
 * faults of single objects. The free functions underneath do the searching and counting:
 * eachObject is the walk most of them share, and the rules turn their results into messages. The
 * prefab check runs the gunship rule alone, since there is no world to ask about levels or
 * players.
 */
#include "tools/checker/SceneRules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/enemies/level/FinishTrigger.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"

namespace checker {
namespace {

using engine::GameObject;

// Visits the object itself first, then its descendants depth first. The active state is not looked
// at, so groups that are authored asleep get counted and checked too.
void eachObject(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) {
        eachObject(*child, visit);
    }
}

void eachObject(const engine::World& world, const std::function<void(const GameObject&)>& visit) {
    for (const auto& root : world.roots()) {
        eachObject(*root, visit);
    }
}

// Components are matched by their registered names, so the rules hold for classes of other parts of the game
// whether or not this build has them yet.
bool hasComponent(const GameObject& object, std::string_view typeName) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [&](const auto& c) { return c->type().name == typeName; });
}

// Takes at most one component per object, in walk order. The pointers belong to the world and are
// good only as long as its objects stay in place.
template <class T>
std::vector<const T*> componentsOf(const engine::World& world) {
    std::vector<const T*> found;
    eachObject(world, [&](const GameObject& o) {
        if (const T* c = o.getComponent<T>()) {
            found.push_back(c);
        }
    });
    return found;
}

// What a group adds to the kill target: squad-AI enemies spawned outside team battle, and gunships.
int enemyTargets(const GameObject& group) {
    // Works with single objects, so one that carries both an AI-team spawner and a SetChoppersetup
    // adds two. A group with three AI-team spawners, two player-team spawners and one
    // SetChoppersetup comes to 4: the allied spawners add nothing.
    int targets = 0;
    eachObject(group, [&](const GameObject& o) {
        if (const auto* spawner = o.getComponent<game::CreateAIplayer>();
            spawner != nullptr && spawner->_Currentplayerteamtype == game::CreateAIplayer::PlayerTeam::AIplayerTeam) {
            ++targets;
        }
        if (hasComponent(o, "SetChoppersetup")) {
            ++targets;
        }
    });
    return targets;
}

// A gunship patrols between the children of its way-point container; without any it only hovers where it was sent.
bool gunshipWithoutWaypoints(const GameObject& o) {
    const auto* gunship = o.getComponent<game::Choppergun>();
    // The container is tested before its children are counted, because the reference may be unset.
    // An object without a Choppergun is never a problem here.
    return gunship != nullptr && (!gunship->Movepointscontainer || gunship->Movepointscontainer->childCount() == 0);
}

// Shared by the scene and the prefab check, so that the same mistake reads the same in both
// reports.
const char* const kNoWaypoints = "gunship without way-points (Choppergun.Movepointscontainer missing or empty): it "
                                 "hovers where it is sent";
// The squad-AI spawners of a group, asleep or awake, by side.
struct Spawners {
    int enemies = 0;
    int allies = 0;
};

Spawners spawnersOf(const GameObject& group) {
    Spawners n;
    for (const game::CreateAIplayer* s : group.getComponentsInChildren<game::CreateAIplayer>(true)) {
        // Whatever is not on the player's team counts as an enemy. The conditional picks the
        // counter itself, and the increment then applies to that field.
        ++(s->_Currentplayerteamtype == game::CreateAIplayer::PlayerTeam::PlayerTeam ? n.allies : n.enemies);
    }
    return n;
}

// The free world draws up to this many enemies from its pool.
constexpr int kFreeWorldMostEnemies = 20;

bool hasFinishVolume(const GameObject& group) {
    bool found = false;
    // The walk cannot be stopped early, so a hit is carried along with "found ||" and later
    // objects cannot reset it.
    eachObject(group, [&](const GameObject& o) { found = found || o.getComponent<game::FinishTrigger>() != nullptr; });
    return found;
}

// One run of the scene rules. It keeps references to the world, the scene name and the problem
// list, so all three must outlive it; checkScene meets this by using a temporary that is gone when
// the call returns.
class Rules {
public:
    Rules(const engine::World& world, const std::string& scene, std::vector<ContentProblem>& out)
        : world_(world), scene_(scene), out_(out) {}

    // The order of these steps is the order of the findings in the report. A scene with no
    // Levelshandler or no Teammodehandler simply skips those rules, while the object rules run
    // regardless.
    void run() {
        for (const game::Levelshandler* levels : componentsOf<game::Levelshandler>(world_)) {
            checkLevels(*levels);
        }
        for (const game::Teammodehandler* team : componentsOf<game::Teammodehandler>(world_)) {
            checkTeamBattle(*team);
        }
        eachObject(world_, [this](const GameObject& o) { checkObject(o); });
    }

private:
    // A null object is allowed and gives an entry with an empty path.
    void report(const GameObject* object, std::string message) {
        out_.push_back({scene_, object != nullptr ? object->path() : std::string(), std::move(message)});
    }

    // Group names, repeats and targets of one list; the highest level (career levels for the bonus groups).
    int checkGroups(const std::vector<engine::Ref<GameObject>>& groups, const char* kind, bool career) {
        // Maps each level number to the first group that used it, so that a repeat can name the
        // group it clashes with.
        std::map<int32_t, const GameObject*> seen;
        int highest = 0;
        for (const auto& ref : groups) {
            const GameObject* group = ref.get();
            // Empty slots of the list are passed over without a finding.
            if (group == nullptr) {
                continue;
            }
            const std::optional<int32_t> number = game::Levelshandler::GroupNumber(group->name());
            if (!number) {
                report(group, std::string(kind) + " group name carries no level number from its sixth character on");
                // Without a number the group can neither be compared with others nor raise the
                // highest level, and its target is not checked either.
                continue;
            }
            // A failed emplace leaves the map alone and returns the earlier entry, which is the
            // one the message names. The repeated group still goes through the target check below.
            if (const auto [at, fresh] = seen.emplace(*number, group); !fresh) {
                report(group, std::string(kind) + " level " + std::to_string(*number) + " repeats " + at->second->path());
            }
            checkTarget(*group, kind);
            // In the career list the number is first turned into a career level, because the
            // tables compared with the result are sized by career level, not by group number. A
            // list with no numbered group yields 0, which no table can fall short of.
            highest = std::max(highest, career ? game::UIcontrol::CareerLevelOf(*number) : *number);
        }
        return highest;
    }

    void checkTarget(const GameObject& group, const char* kind) {
        // Either way of finishing is enough: a group with a finish volume may have a target of 0,
        // and a group with a target needs no volume.
        if (enemyTargets(group) == 0 && !hasFinishVolume(group)) {
            report(&group, std::string(kind) +
                               " group has a target of 0 (no squad-AI enemy or gunship spawner) and no finish "
                               "volume: it can never be completed");
        }
    }

    // The group lists come first because their highest levels are the lengths the tables are then
    // measured against.
    void checkLevels(const game::Levelshandler& levels) {
        const int career = checkGroups(levels.Alllevels, "career", true);
        const int challenge = checkGroups(levels.ChallengeLevels, "challenge", false);
        if (levels.FreeWorld) {
            checkTarget(*levels.FreeWorld, "free-world");
            // Both sides count towards the pool: 12 enemy and 7 allied spawners make 19, one short
            // of 20, and are reported.
            if (const Spawners n = spawnersOf(*levels.FreeWorld); n.enemies + n.allies < kFreeWorldMostEnemies) {
                const int pool = n.enemies + n.allies;
                report(levels.FreeWorld.get(), "free-world pool has " + std::to_string(pool) +
                                                   " spawners but the free world may ask for " +
                                                   std::to_string(kFreeWorldMostEnemies) + " enemies");
            }
        }
        checkTable(&levels.gameObject(), "Levelshandler.CameraRotationValuesList",
                   levels.CameraRotationValuesList.size(), career);
        // Each HUD in the scene is measured on its own, and a finding points at the HUD object
        // rather than at the level handler.
        for (const game::UIcontrol* hud : componentsOf<game::UIcontrol>(world_)) {
            checkTable(&hud->gameObject(), "UIcontrol.LevelHealthvalues", hud->LevelHealthvalues.size(), career);
            checkTable(&hud->gameObject(), "UIcontrol.LevelRewardvalues", hud->LevelRewardvalues.size(), career);
            checkTable(&hud->gameObject(), "UIcontrol.ChallengeLevelHealthvalues",
                       hud->ChallengeLevelHealthvalues.size(), challenge);
        }
    }

    // Every team group must field the largest side any record asks for: that many enemies, one ally fewer (the
    // player makes up the number); and the records must cover every team level.
    void checkTeamBattle(const game::Teammodehandler& team) {
        const auto* scenes = world_.system<engine::SceneManager>();
        std::string error;
        const std::vector<game::Teamodedetails> records =
            scenes != nullptr ? game::teamlevels::read(scenes->contentDir() / game::teamlevels::kTableFile, error)
                              : std::vector<game::Teamodedetails>{};
        if (!error.empty()) {
            report(&team.gameObject(), "team level records: " + error);
        }
        // With no records to go by, the groups are held to the largest side there can be.
        // Otherwise the search starts at the smallest side and the records can only raise it.
        int side = records.empty() ? game::Teammodehandler::kMostPlayers : game::Teammodehandler::kFewestPlayers;
        for (const game::Teamodedetails& r : records) {
            // Clamping keeps a record with an out-of-range player number from asking for a side
            // outside the two limits.
            side = std::max(side, std::clamp(r.Maxnumberofplayers, game::Teammodehandler::kFewestPlayers,
                                             game::Teammodehandler::kMostPlayers));
        }
        for (const auto& group : team.Allteammodelevels) {
            if (!group) {
                continue;
            }
            const Spawners n = spawnersOf(*group);
            // For a side of 5 a group needs 5 enemy and 4 allied spawners; 5 and 3 is reported,
            // and surplus spawners are fine.
            if (n.enemies < side || n.allies < side - 1) {
                report(group.get(), "team group has " + std::to_string(n.enemies) + " enemy and " +
                                        std::to_string(n.allies) + " allied spawners; a side of " +
                                        std::to_string(side) + " needs " + std::to_string(side) + " and " +
                                        std::to_string(side - 1));
            }
        }
    }

    void checkTable(const GameObject* owner, const char* table, size_t entries, int highest) {
        // Only a table that is too short is reported: with groups up to level 12, 10 entries are a
        // problem, while 12 or more pass.
        if (static_cast<int>(entries) < highest) {
            report(owner, std::string(table) + " has " + std::to_string(entries) +
                              " entries but the scene's groups go up to level " + std::to_string(highest));
        }
    }

    // The rules are independent of one another, so a single object can give several findings.
    void checkObject(const GameObject& o) {
        // This asks for the object's own flag, whereas the loading-screen rule below asks for its
        // state in the hierarchy: a loading screen under a sleeping parent covers nothing yet.
        if (hasComponent(o, "Checkexplosion") && o.activeSelf()) {
            report(&o, "explosion authored active: every activation is an explosion");
        }
        if ((hasComponent(o, "Loadinganim") || hasComponent(o, "LoadingPage")) && o.activeInHierarchy()) {
            report(&o, "loading screen authored active: it covers the scene from the start");
        }
        if (hasComponent(o, "CollectObject") && !hasPlayer()) {
            report(&o, "pick-up with no player in the scene to find");
        }
        if (gunshipWithoutWaypoints(o)) {
            report(&o, kNoWaypoints);
        }
        if (o.tag() == "Player" && o.getComponent<game::playercontroller>() == nullptr) {
            report(&o, "tagged \"Player\" but not the player: only the player carries that tag");
        }
    }

    // Searches the whole world on the first call and keeps the answer, so a scene full of pick-ups
    // costs one search instead of one for each. The kept answer holds because the world is not
    // changed during a run.
    bool hasPlayer() {
        if (!hasPlayer_) {
            hasPlayer_ = !componentsOf<game::playercontroller>(world_).empty();
        }
        return *hasPlayer_;
    }

    const engine::World& world_;
    const std::string& scene_;
    std::vector<ContentProblem>& out_;
    // Empty until the first pick-up asks; after that it holds the answer, which may be false.
    std::optional<bool> hasPlayer_;
};

}  // namespace

void checkScene(const engine::World& world, const std::string& scene, std::vector<ContentProblem>& out) {
    Rules(world, scene, out).run();
}

// The file name takes the place that the scene name has in scene findings. Nothing is cleared, so
// findings of several prefabs can gather in one list.
void checkPrefab(const GameObject& root, const std::string& file, std::vector<ContentProblem>& out) {
    eachObject(root, [&](const GameObject& o) {
        if (gunshipWithoutWaypoints(o)) {
            out.push_back({file, o.path(), kNoWaypoints});
        }
    });
}

}  // namespace checker
