// What the two career maps hold besides the career: the challenge levels (odd ones at night, even ones in the
// snow, at least six in waves of two or three with two spawners or more each, squad-AI agents only), the gunships
// of at least four career levels beside their agents, and the shooting range of the two bonus levels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/enemies/ChallengeWave.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/enemies/freeworld/FreeWorld.h"
#include "game/enemies/helicopter/Choppergun.h"
#include "game/enemies/helicopter/SetChoppersetup.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/enemies/targets/BoxMover.h"
#include "game/enemies/targets/CreateBaloon.h"
#include "game/enemies/targets/MoveObject.h"
#include "game/enemies/targets/MoveTarget.h"
#include "game/enemies/targets/RotateObject.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/BulletHit.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

// Checks the authored scenes in two ways: by reading the loaded objects, inactive ones included,
// and by switching on one level group and letting the world run. childrenOf lists the groups under
// a root; activateAlone turns them all off, clears the static counters in UIcontrol, takes the
// current level from the group's name and starts that group. The tests that run a level set the
// mode flag first, then load the scene, activate and step, in that order. The last test reads a
// third scene without running it.
const char* const kScenes[] = {"NIGHT_SCENE1", "SnowScene_Final"};

// Skips the first five characters, the length of "Level", and reads the digits up to the first
// underscore. In "Level12" there is no underscore, so the count passed to substr is huge and it
// simply runs to the end, giving 12. A name with no digits at that place gives 0, and one shorter
// than five characters makes substr throw.
int groupNumber(const std::string& name) { return std::atoi(name.substr(5, name.find('_') - 5).c_str()); }

class ModeContentTest : public PlayerFixture {
protected:
    // Returns direct children only, as a separate list, so a caller can switch groups on and off
    // or step the world while looping over it.
    std::vector<engine::GameObject*> childrenOf(const std::string& path) {
        std::vector<engine::GameObject*> out;
        engine::GameObject& parent = object(path);
        for (int i = 0; i < parent.childCount(); ++i) {
            out.push_back(parent.child(i));
        }
        return out;
    }

    /// Activates one group alone in the mode its list belongs to, at its number, and runs two frames.
    void activateAlone(engine::GameObject& group, const std::string& list) {
        // The group about to run is switched off as well, so that the later setActive(true) is a
        // real change of state even if the scene or an earlier round had left it on.
        for (engine::GameObject* g : childrenOf(list)) {
            g->setActive(false);
        }
        // These counters are static and carry over from one group to the next. The tests compare
        // Leveltarget with the spawners of a single group, so it has to start at zero.
        UIcontrol::Leveltarget = 0;
        UIcontrol::Noofenemieskilled = 0;
        // Set before the group is activated, so that whatever wakes with it already finds its own
        // level number.
        LevelselectionPage::CurrentLevel = groupNumber(group.name());
        group.setActive(true);
        world.stepFrames(2);
    }
};

TEST_F(ModeContentTest, ChallengeLevelsLieOddAtNightEvenInTheSnowAndSixOrMoreComeInWaves) {
    int waveLevels = 0;
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        loadScene(scene);
        const bool night = std::string(scene) == "NIGHT_SCENE1";
        auto* levels = object("LevelSetup").getComponent<Levelshandler>();
        ASSERT_NE(levels, nullptr);
        std::set<int> numbers;
        for (const auto& group : levels->ChallengeLevels) {
            ASSERT_TRUE(group);
            SCOPED_TRACE(group->name());
            EXPECT_FALSE(group->activeSelf());
            const int number = groupNumber(group->name());
            numbers.insert(number);
            // Both sides are booleans: level 7 gives true and must lie in the night scene, level 8
            // gives false and must lie in the snow.
            EXPECT_EQ(number % 2 == 1, night);
            // The groups are inactive here, so the search must include inactive objects; without
            // `true` it could find nothing and pass for the wrong reason.
            EXPECT_EQ(group->getComponentsInChildren<AIplayercontrol>(true).size(), 0u) << "no scripted soldiers";
            const auto* waves = group->getComponent<ChallengeWave>();
            // A level without waves fields all its agents at once, so it needs three spawners in
            // total and is left out of the wave count.
            if (waves == nullptr) {
                EXPECT_GE(group->getComponentsInChildren<CreateAIplayer>(true).size(), 3u);
                continue;
            }
            waveLevels += 1;
            EXPECT_GE(waves->Waves.size(), 2u);
            EXPECT_LE(waves->Waves.size(), 3u);
            for (const auto& wave : waves->Waves) {
                ASSERT_TRUE(wave);
                EXPECT_GE(wave->getComponentsInChildren<CreateAIplayer>(true).size(), 2u) << wave->name();
            }
        }
        // Ten different numbers, all of one parity, between 1 and 19 or between 2 and 20, can only
        // be the complete odd or even series. A number used twice would shrink the set and fail
        // here.
        EXPECT_EQ(numbers.size(), 10u);
        EXPECT_EQ(*numbers.begin(), night ? 1 : 2);
        EXPECT_EQ(*numbers.rbegin(), night ? 19 : 20);
    }
    // Counted over both scenes together, so the split between night and snow is free.
    EXPECT_GE(waveLevels, 6);
}

TEST_F(ModeContentTest, EachChallengeLevelFieldsItsFirstWaveAtTheChallengeHealth) {
    UIcontrol::isChallengeMode = true;
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        loadScene(scene);
        for (engine::GameObject* group : childrenOf("ChallengeSetup")) {
            SCOPED_TRACE(group->name());
            activateAlone(*group, "ChallengeSetup");
            const auto* waves = group->getComponent<ChallengeWave>();
            // With waves only the first one should be in play, so spawners and agents are looked
            // for inside it; a level without waves is searched as a whole.
            engine::GameObject& fielded = waves != nullptr ? *waves->Waves.front() : *group;
            // Inactive spawners are left out this time, because the target should match what is
            // really in play after the two frames.
            const size_t spawners = fielded.getComponentsInChildren<CreateAIplayer>().size();
            EXPECT_EQ(UIcontrol::Leveltarget, static_cast<int>(spawners));
            if (waves != nullptr) {
                EXPECT_EQ(ChallengeWave::WaveCount, 1);
                EXPECT_FALSE(waves->Waves[1]->activeSelf());
            }
            const int number = groupNumber(group->name());
            const std::vector<int32_t>& table = hud().ChallengeLevelHealthvalues;
            // Level n reads entry n - 1, so level 1 uses entry 0 and level 20 entry 19. The
            // assertion stops the test before a short table is read past its end.
            ASSERT_GE(table.size(), static_cast<size_t>(number));
            for (const AIHealth* agent : fielded.getComponentsInChildren<AIHealth>()) {
                EXPECT_EQ(agent->health, static_cast<float>(table[static_cast<size_t>(number - 1)]));
            }
        }
    }
}

TEST_F(ModeContentTest, GunshipsJoinFourCareerLevelsOrMoreOneOrTwoAtATimeBesideAgents) {
    std::set<int> counts;
    int levels = 0;
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        loadScene(scene);
        for (engine::GameObject* group : childrenOf("LevelSetup")) {
            const auto spawnersOfGunships = group->getComponentsInChildren<SetChoppersetup>(true);
            if (spawnersOfGunships.empty()) {
                continue;
            }
            SCOPED_TRACE(group->name());
            // One setup object per level is the rule even when the level has two gunships; the
            // number of them is a field on that object, which is why front() is enough below.
            ASSERT_EQ(spawnersOfGunships.size(), 1u);
            levels += 1;
            counts.insert(spawnersOfGunships.front()->NumberOfCHappers);
            EXPECT_GE(group->getComponentsInChildren<CreateAIplayer>(true).size(), 3u);
            EXPECT_GT(spawnersOfGunships.front()->transform().position().y, 20.0f) << "high over the area";
        }
    }
    EXPECT_GE(levels, 4);
    // The set must match exactly: both one and two gunships have to occur somewhere in the two
    // scenes, and no other number may.
    EXPECT_EQ(counts, (std::set<int>{1, 2}));
}

TEST_F(ModeContentTest, ALevelWithTwoGunshipsSendsOneAtTheStartWithWaypointsAndCountsOneTarget) {
    UIcontrol::isCareerMode = true;
    loadScene("SnowScene_Final");
    engine::GameObject& group = object("LevelSetup/Level12");
    // Guards the premise of the test: if the level were given another number of gunships, the
    // single one found below would prove nothing.
    ASSERT_EQ(group.getComponentInChildren<SetChoppersetup>(true)->NumberOfCHappers, 2);
    activateAlone(group, "LevelSetup");
    const auto gunships = world.findObjectsOfType<Choppergun>();
    ASSERT_EQ(gunships.size(), 1u);
    world.stepSeconds(0.4f);
    // The whole gunship part of the level adds one target, not one per gunship: with three agent
    // spawners the expected target is 4, although two gunships are configured.
    EXPECT_EQ(UIcontrol::Leveltarget, static_cast<int>(group.getComponentsInChildren<CreateAIplayer>().size()) + 1);
    EXPECT_GE(gunships.front()->_Allpoints.size(), 4u);
}

TEST_F(ModeContentTest, TheBonusLevelsHoldARangeOfSlidersABoardTwoRotatorsAndBalloons) {
    UIcontrol::isCareerMode = true;
    loadScene("NIGHT_SCENE1");
    for (const char* name : {"Level100", "Level200"}) {
        SCOPED_TRACE(name);
        engine::GameObject& group = object(std::string("LevelSetup/") + name);
        EXPECT_GE(group.getComponentsInChildren<MoveTarget>(true).size(), 3u);
        EXPECT_EQ(group.getComponentsInChildren<RotateObject>(true).size(), 2u);
        const auto boards = group.getComponentsInChildren<BoxMover>(true);
        ASSERT_EQ(boards.size(), 1u);
        EXPECT_EQ(boards.front()->box.size(), 4u);
        const auto plates = boards.front()->gameObject().getComponentsInChildren<BulletHit>(true);
        EXPECT_GE(plates.size(), 1u);
        for (const BulletHit* plate : plates) {
            // The plate's reference must lead to the very board it sits under; a copied board
            // still pointing at its original would fail here.
            EXPECT_EQ(plate->_boxmover.get(), &boards.front()->gameObject()) << "a hit plate moves its board";
        }
        const auto balloons = group.getComponentsInChildren<CreateBaloon>(true);
        ASSERT_EQ(balloons.size(), 1u);
        EXPECT_GE(balloons.front()->BaloonPosi.size(), 4u);

        activateAlone(group, "LevelSetup");
        world.stepSeconds(0.6f);
        hud().CloseTargetPage();  // the briefing holds the level still
        // With the 0.6 s before it this makes 1.2 s of stepping, past the 1 s at which the first
        // balloon is due, and exactly one may exist by then.
        world.stepSeconds(0.6f);
        const auto rising = world.findObjectsOfType<MoveObject>();
        ASSERT_EQ(rising.size(), 1u) << "the first balloon comes 1 s in";
        EXPECT_TRUE(rising.front()->Target) << "it rises toward the range's own FinalPosi";
        EXPECT_TRUE(rising.front()->Target->transform().isChildOf(group.transform()));
        // Both bonus levels run in the same loaded scene, and balloons are searched for in the
        // whole world. The groups are switched off first, then the balloons are destroyed and one
        // frame is run, so that the second round doesn't count a balloon from the first.
        for (engine::GameObject* g : childrenOf("LevelSetup")) {
            g->setActive(false);
        }
        for (MoveObject* b : rising) {
            world.destroy(b->gameObject());
        }
        world.stepFrames(1);
    }
}

TEST_F(ModeContentTest, TheHarbourYardsFreeWorldDrawsFromEverySpawnerOfItsGroupAndNothingElse) {
    loadScene("Theme_1");
    engine::GameObject& group = object("LevelSetup/FreeWorld");
    const auto* free = group.getComponent<FreeWorld>();
    ASSERT_NE(free, nullptr);
    // The list is checked in both directions: each entry must be a spawner, and each agent spawner
    // in the group, inactive ones included, must be in the list.
    std::set<const engine::GameObject*> pool;
    for (const auto& candidate : free->AIPlayerList) {
        ASSERT_TRUE(candidate);
        EXPECT_TRUE(FreeWorld::isSpawner(*candidate)) << candidate->path();
        pool.insert(candidate.get());
    }
    // Measured on the set, so an entry listed twice doesn't help to reach twenty.
    EXPECT_GE(pool.size(), 20u);
    for (const CreateAIplayer* spawner : group.getComponentsInChildren<CreateAIplayer>(true)) {
        EXPECT_EQ(pool.count(&spawner->gameObject()), 1u) << spawner->gameObject().path();
    }
}

}  // namespace
}  // namespace game::testing
