// The two career maps: each loads, holds exactly its share of the career's groups, and every group, activated in
// turn as the level set-up does, fields enemies that stand on the navigation mesh, with cover, hide points and a
// start for the player.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/enemies/civilians/CivilianController.h"
#include "game/enemies/pickups/Checkblasttrigger.h"
#include "game/enemies/pickups/CollectObject.h"
#include "game/enemies/pickups/CreateAmmoKit.h"
#include "game/enemies/pickups/CreateHealthKit.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/playercontroller.h"
#include "squadai/CoverPoint.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

// A scene and the group numbers it must hold, taken from the digits in the group names. Bonus
// groups are listed under 100 and 200, not under their career numbers.
struct MapCase {
    const char* scene;
    std::set<int> levels;
};

// The maps share no number: the first has the odd levels up to 19 and both bonus groups, the
// second the even levels and 21. That makes 12 and 11 groups, 23 in all.
const MapCase kMaps[] = {
    {"NIGHT_SCENE1", {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 100, 200}},
    {"SnowScene_Final", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21}},
};

// Reads the digits after the five letters of "Level", up to an underscore if there is one:
// "Level12_x" gives 12. Without an underscore find returns npos, the length becomes huge and
// substr stops at the end of the name, so "Level100" gives 100. A name shorter than five
// characters makes substr throw, and one without digits gives 0.
int groupNumber(const std::string& name) {
    return std::atoi(name.substr(5, name.find('_') - 5).c_str());
}

// Maps the bonus groups to the career levels they replace, 100 to 3 and 200 to 7, so that their
// difficulty is ranked by career position and not by their large group numbers.
int careerNumber(int group) {
    return group == 100 ? 3 : group == 200 ? 7 : group;
}

// Height is left out, so a spawner and a start on different levels of the terrain are compared
// only by how far apart they lie on the ground.
float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

class CareerMapsTest : public PlayerFixture {
protected:
    // Direct children only, in scene order and whether active or not; the tests rely on this to
    // see groups that are still switched off.
    std::vector<engine::GameObject*> groups() {
        std::vector<engine::GameObject*> out;
        engine::GameObject& setup = object("LevelSetup");
        for (int i = 0; i < setup.childCount(); ++i) {
            out.push_back(setup.child(i));
        }
        return out;
    }

    /// Activates one group alone, in career mode at its number, and runs two frames so its spawners and soldiers
    /// have set themselves up.
    void activateAlone(engine::GameObject& group) {
        // All groups go off and the counters go to zero before the chosen one is switched on.
        // Leveltarget is later compared with this group's spawners alone, so a count left by the
        // previous group would break that check.
        for (engine::GameObject* g : groups()) {
            g->setActive(false);
        }
        UIcontrol::isCareerMode = true;
        UIcontrol::Leveltarget = 0;
        UIcontrol::Noofenemieskilled = 0;
        LevelselectionPage::CurrentLevel = groupNumber(group.name());
        group.setActive(true);
        world.stepFrames(2);
    }

    // Searches the scene's shared cover points, not the group's own children, so cover counts for
    // whichever group is near it. A point exactly at the radius is not counted.
    int coverPointsNear(const engine::Vec3& at, float radius) {
        int count = 0;
        for (squadai::CoverPoint* p : object("Cover Points").getComponentsInChildren<squadai::CoverPoint>()) {
            count += flatDistance(p->transform().position(), at) < radius ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CareerMapsTest, EachMapHoldsItsCareerGroupsAllInactiveAtLoad) {
    for (const MapCase& m : kMaps) {
        SCOPED_TRACE(m.scene);
        loadScene(m.scene);
        std::set<int> found;
        for (engine::GameObject* g : groups()) {
            // Six characters are the five of "Level" plus at least one digit. The ASSERT stops the
            // test before groupNumber cuts up a name that is too short.
            ASSERT_GE(g->name().size(), 6u) << g->name();
            EXPECT_EQ(g->name().substr(0, 5), "Level");
            // insert reports false for a number already present. Comparing the sets alone would
            // miss this, since two groups named for level 3 would collapse into one entry.
            EXPECT_TRUE(found.insert(groupNumber(g->name())).second) << "repeated " << g->name();
            EXPECT_FALSE(g->activeSelf()) << g->name();
        }
        EXPECT_EQ(found, m.levels);
    }
}

TEST_F(CareerMapsTest, EveryGroupFieldsEnemiesOnTheNavMeshWithCoverHidePointsAndAStart) {
    for (const MapCase& m : kMaps) {
        SCOPED_TRACE(m.scene);
        loadScene(m.scene);
        world.stepFrames(1);
        // Both start again for each map, because difficulty is compared only within a map.
        int lastTarget = 0;
        int lastLevel = 0;
        for (engine::GameObject* g : groups()) {
            SCOPED_TRACE(g->name());
            activateAlone(*g);
            const std::vector<CreateAIplayer*> spawners = g->getComponentsInChildren<CreateAIplayer>();
            ASSERT_FALSE(spawners.empty());
            EXPECT_EQ(UIcontrol::Leveltarget, static_cast<int>(spawners.size()));
            // Harder with the career number: never fewer enemies than an earlier level of the same map.
            const int level = careerNumber(groupNumber(g->name()));
            // Groups that do not go beyond the highest career number so far are skipped. Once
            // level 19 has been seen, group 100 counts as 3 and is not measured against it.
            if (level > lastLevel) {
                EXPECT_GE(UIcontrol::Leveltarget, lastTarget);
                lastTarget = UIcontrol::Leveltarget;
                lastLevel = level;
            }
            engine::GameObject* start = g->findChild("Player Start");
            ASSERT_NE(start, nullptr);
            EXPECT_LT(flatDistance(player().transform().position(), start->transform().position()), 0.5f)
                << "the player is not placed at the group's start";
            for (CreateAIplayer* s : spawners) {
                // The enemy must exist after the two frames run by activateAlone; the next line
                // dereferences it, hence the ASSERT.
                ASSERT_TRUE(s->obj) << s->gameObject().name();
                auto* agent = s->obj->getComponent<engine::NavAgent>();
                ASSERT_NE(agent, nullptr) << s->gameObject().name();
                EXPECT_TRUE(agent->isOnNavMesh()) << s->gameObject().name();
                const float reach = flatDistance(s->transform().position(), start->transform().position());
                // Two separate placement rules: the spawner lies more than 15 from the player's
                // start, and at least 25 cover points lie within 30 of the spawner itself.
                EXPECT_GT(reach, 15.0f) << s->gameObject().name() << " stands on the player's start";
                EXPECT_GE(coverPointsNear(s->transform().position(), 30.0f), 25) << s->gameObject().name();
            }
            for (CivilianController* civilian : g->getComponentsInChildren<CivilianController>()) {
                auto* agent = civilian->gameObject().getComponent<engine::NavAgent>();
                ASSERT_NE(agent, nullptr);
                EXPECT_TRUE(agent->isOnNavMesh()) << civilian->gameObject().name();
            }
            for (AIplayercontrol* soldier : g->getComponentsInChildren<AIplayercontrol>()) {
                EXPECT_EQ(soldier->Hidepoints.size(), 3u) << soldier->gameObject().name();
                auto* agent = soldier->gameObject().getComponent<engine::NavAgent>();
                ASSERT_NE(agent, nullptr);
                EXPECT_TRUE(agent->isOnNavMesh()) << soldier->gameObject().name();
            }
        }
    }
}

TEST_F(CareerMapsTest, TheLevelSetUpActivatesOnlyTheSelectedGroupAndPlacesThePlayer) {
    struct Case {
        const char* scene;
        int level;
        const char* bonusKey;  // stored as 1 before the load, or none
        const char* group;
    };
    // A stored bonus key redirects the selected level: level 3 with BonusLevel_3 set must bring up
    // Level100 and leave Level3 off. The other two cases have no key and open the group of their
    // own number.
    const Case cases[] = {
        {"NIGHT_SCENE1", 1, nullptr, "Level1"},
        {"NIGHT_SCENE1", 3, "BonusLevel_3", "Level100"},
        {"NIGHT_SCENE1", 7, "BonusLevel_7", "Level200"},
        {"SnowScene_Final", 21, nullptr, "Level21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        if (c.bonusKey != nullptr) {
            prefs->setInt(c.bonusKey, 1);
        }
        UIcontrol::isCareerMode = true;
        UIcontrol::Leveltarget = 0;
        LevelselectionPage::CurrentLevel = c.level;
        loadScene(c.scene);
        world.stepFrames(2);
        for (engine::GameObject* g : groups()) {
            // Comparing the state with the name for each group catches a second active group as
            // well as a missing one.
            EXPECT_EQ(g->activeSelf(), g->name() == c.group) << g->name();
        }
        engine::GameObject& group = object(std::string("LevelSetup/") + c.group);
        EXPECT_EQ(UIcontrol::Leveltarget, static_cast<int>(group.getComponentsInChildren<CreateAIplayer>().size()));
        // Without this, a group with no spawners would satisfy the equality above as 0 == 0.
        EXPECT_GT(UIcontrol::Leveltarget, 0);
        EXPECT_LT(flatDistance(player().transform().position(),
                               object(std::string("LevelSetup/") + c.group + "/Player Start").transform().position()),
                  0.5f);
        // The unlock is withdrawn so that it holds for one case only.
        if (c.bonusKey != nullptr) {
            prefs->setInt(c.bonusKey, 0);
        }
    }
}

// How many groups hold at least one of a kind of thing.
struct Spread {
    // Totals are kept over both maps. The other fields count groups, not items, so a group with
    // five health kits adds one and no field can exceed this one.
    int groups = 0;
    int withHealth = 0;
    int withAmmo = 0;
    int withCash = 0;
    int withCivilians = 0;
    int withBarrels = 0;
};

// Passing true includes inactive objects, which is needed because the groups are counted as
// loaded, without being activated.
int pickupsOf(engine::GameObject& group, CollectObject::CollectlableObject kind) {
    int count = 0;
    for (CollectObject* c : group.getComponentsInChildren<CollectObject>(true)) {
        count += c->_collectObejct == kind ? 1 : 0;
    }
    return count;
}

TEST_F(CareerMapsTest, GoalsCameraAndTablesCoverTheCareer) {
    // Indexed by the numeric value of the goal type, so that enum has to stay within 0 to 2. The
    // checks at the end read slot 1 as bomb levels and slot 2 as hostage levels.
    int goals[3] = {0, 0, 0};
    Spread spread;
    for (const MapCase& m : kMaps) {
        SCOPED_TRACE(m.scene);
        loadScene(m.scene);
        auto* levels = object("LevelSetup").getComponent<Levelshandler>();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->Alllevels.size(), m.levels.size());
        for (engine::GameObject* g : groups()) {
            SCOPED_TRACE(g->name());
            const int number = groupNumber(g->name());
            // The start camera looks from the start toward the group's enemies.
            ASSERT_LE(number, static_cast<int>(levels->CameraRotationValuesList.size()));
            // The table is indexed by group number minus one, so Level100 reads entry 99 and
            // Level200 entry 199; it must be long enough for the bonus groups too. The yaw is kept
            // in x.
            const float yaw = levels->CameraRotationValuesList[static_cast<size_t>(number - 1)].x;
            engine::Vec3 centre{0.0f};
            const auto spawners = g->getComponentsInChildren<CreateAIplayer>(true);
            for (CreateAIplayer* s : spawners) {
                // Each position is divided by the spawner count before it is added, so the sum
                // ends as the average position.
                centre = centre + s->transform().position() / static_cast<float>(spawners.size());
            }
            const engine::Vec3 from = g->findChild("Player Start")->transform().position();
            // With x as the first argument and z as the second, the angle is 0 along +z and 90
            // along +x, the convention the yaw is compared in.
            const float toEnemies = std::atan2(centre.x - from.x, centre.z - from.z) * 180.0f / 3.14159265f;
            // remainder brings the difference into -180 to 180, so angles on either side of north
            // compare correctly: enemies at 10 and a yaw of 350 give -340, which becomes 20 and
            // passes.
            const float off = std::fabs(std::remainder(toEnemies - yaw, 360.0f));
            EXPECT_LT(off, 30.0f) << "camera yaw " << yaw << ", enemies at " << toEnemies;

            auto* goal = g->getComponentInChildren<LevelTargetController>(true);
            ASSERT_NE(goal, nullptr);
            goals[static_cast<int>(goal->_LevelMultiTargetType)] += 1;
            if (goal->_LevelMultiTargetType != LevelTargetController::LevelTarget::none) {
                EXPECT_GE(goal->camPositionsTransAry.size(), 2u);
                EXPECT_TRUE(goal->TargetObj);
            }
            // The goal's pick-up is there: the bomb in a bomb level, the hostage in a hostage level.
            using Kind = CollectObject::CollectlableObject;
            const bool bomb = goal->_LevelMultiTargetType == LevelTargetController::LevelTarget::DefuseBomb;
            const bool hostage = goal->_LevelMultiTargetType == LevelTargetController::LevelTarget::SaveCivilion;
            // Levels with another goal must have exactly none, so a stray bomb or hostage fails as
            // surely as a missing one.
            EXPECT_EQ(pickupsOf(*g, Kind::Bomb), bomb ? 1 : 0);
            EXPECT_EQ(pickupsOf(*g, Kind::Civilion), hostage ? 1 : 0);

            spread.groups += 1;
            spread.withHealth += g->getComponentInChildren<CreateHealthKit>(true) != nullptr ? 1 : 0;
            spread.withAmmo += g->getComponentInChildren<CreateAmmoKit>(true) != nullptr ? 1 : 0;
            spread.withCash += pickupsOf(*g, Kind::Cash) > 0 ? 1 : 0;
            spread.withBarrels += g->getComponentInChildren<Checkblasttrigger>(true) != nullptr ? 1 : 0;
            int walkers = 0;
            for (CivilianController* c : g->getComponentsInChildren<CivilianController>(true)) {
                // A civilian that also carries a CollectObject is a pick-up, such as the hostage,
                // and is left out; only the others count as walkers.
                walkers += c->gameObject().getComponent<CollectObject>() == nullptr ? 1 : 0;
            }
            spread.withCivilians += walkers > 0 ? 1 : 0;
        }
        EXPECT_GE(hud().LevelHealthvalues.size(), 22u);
        EXPECT_GE(hud().LevelRewardvalues.size(), 22u);
    }
    EXPECT_GE(goals[1], 3) << "bomb levels";
    EXPECT_GE(goals[2], 3) << "hostage levels";
    // Doubling the count tests for more than half without integer division: of 23 groups, 12 pass
    // as 24 > 23 and 11 fail.
    EXPECT_GT(spread.withHealth * 2, spread.groups);
    EXPECT_GT(spread.withAmmo * 2, spread.groups);
    EXPECT_GE(spread.withCash, 3);
    EXPECT_GE(spread.withCivilians, 6);
    EXPECT_GE(spread.withBarrels, 4);
}

}  // namespace
}  // namespace game::testing
