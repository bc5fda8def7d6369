// The level manager: the fly-over that shows a level's bomb or hostage, the completion check of a met goal (paid
// once however often it is asked), the kill-bonus gun where the enemy fell, and the finish volume.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/hud/UIcontrol.h"
#include "game/player/InitCamController.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/enemies/level/LevelFixture.h"

namespace game::testing {
namespace {

class LevelManagerTest : public LevelFixture {
protected:
    GameManager& manager() { return *GameManager::_Instance; }
    LevelTargetController& goal() { return *LevelTargetController::_Instance; }
    bool controlsShown() { return hud().Allcontrols->transform().localScale().x == 1.0f; }
    std::string banner() { return hud().T_TargetHelpTxt ? hud().T_TargetHelpTxt->text : std::string("-"); }
    bool bannerShown() { return hud().G_TargetHelp->activeSelf(); }
    bool levelCompleteShown() { return hud().Levelcompleteset->activeSelf(); }
    /// The kills meet the target of a level with `target` enemies.
    static void killAll(int target) {
        UIcontrol::Leveltarget = target;
        UIcontrol::Noofenemieskilled = target;
    }
};

TEST_F(LevelManagerTest, ABombLevelFliesOverItsPathLookingAtTheBombThenFlashesAndGivesTheControlsBack) {
    loadGroups(Mode::Career, 2);
    engine::GameObject& camera = object("Fly-over Camera");
    EXPECT_TRUE(manager().IsInitCamActivated);
    EXPECT_TRUE(GameManager::initCamRunning());
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_EQ(camera.getComponent<InitCamController>()->TargetObj.get(), &object("Career/Level2_night/Objective"));
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(banner(), "KILL ALL THE ENEMIES AND DIFFUSE THE BOMB");
    EXPECT_FALSE(controlsShown());
    EXPECT_FALSE(goal().IsBombDefused);
    EXPECT_TRUE(goal().IsCivilionSaved);

    play(1.0f);  // half way along its two seconds
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_FALSE(object("Flash").activeSelf());

    play(1.1f);  // arrived: the last point of the path
    EXPECT_NEAR(glm::length(camera.transform().position() - engine::Vec3(0.0f, 6.0f, 25.0f)), 0.0f, 0.05f);
    EXPECT_TRUE(object("Flash").activeSelf());
    EXPECT_FALSE(bannerShown());
    EXPECT_TRUE(manager().IsInitCamActivated);

    play(0.55f);
    EXPECT_FALSE(object("Flash").activeSelf());
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_FALSE(manager().IsInitCamActivated);
    EXPECT_TRUE(controlsShown());
}

TEST_F(LevelManagerTest, NoFlyOverWithoutAGoalOrWithAOnePointPath) {
    for (int level : {1, 3}) {
        loadGroups(Mode::Career, level);
        EXPECT_FALSE(manager().IsInitCamActivated) << level;
        EXPECT_FALSE(object("Fly-over Camera").activeSelf()) << level;
        EXPECT_TRUE(controlsShown()) << level;
    }
    EXPECT_TRUE(goal().IsBombDefused);
    EXPECT_FALSE(goal().IsCivilionSaved);  // level 3 still has its hostage to save
}

TEST_F(LevelManagerTest, AMetGoalCompletesTheLevelTwoSecondsLaterOnceHoweverOftenItIsChecked) {
    loadGroups(Mode::Career, 2);
    play(3.0f);  // past the fly-over
    const int32_t rewards = saved::getInt("TotalRewards");
    killAll(3);
    manager().CheckLevelFinish();  // the bomb is still there: nothing
    play(2.5f);
    EXPECT_FALSE(levelCompleteShown());
    EXPECT_TRUE(controlsShown());

    goal().IsBombDefused = true;
    manager().CheckLevelFinish();
    EXPECT_FALSE(controlsShown());
    play(1.0f);
    manager().CheckLevelFinish();  // a second pick-up within the wait
    play(1.1f);
    EXPECT_TRUE(levelCompleteShown());
    manager().CheckLevelFinish();  // and one after the page
    play(2.5f);
    const int32_t paid = saved::getInt("TotalRewards") - rewards;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(paid, hud().LevelRewardvalues.at(1));
    EXPECT_FALSE(engine::Log::contains("the level has already ended"));  // asked for once
}

TEST_F(LevelManagerTest, TheKillsStillShortOfTheTargetCompleteNothing) {
    loadGroups(Mode::Career, 1);
    UIcontrol::Leveltarget = 3;
    UIcontrol::Noofenemieskilled = 2;
    manager().CheckLevelFinish();
    play(2.5f);
    EXPECT_FALSE(levelCompleteShown());
}

TEST_F(LevelManagerTest, TheKillBonusGunDropsWhereTheEnemyFellAfterTheDelay) {
    loadGroups(Mode::Career, 1);
    manager().AIKillBonusGun = "SoldierCivilian";  // any template the fixture does not hold already
    engine::GameObject& bone = world.createObject("Spine");
    bone.transform().setPosition({4.0f, 1.0f, 9.0f});
    manager().CreateAIKillBonusGun(&bone, 4.0f);
    bone.transform().setPosition({-20.0f, 1.0f, 0.0f});  // the body is moved (or respawned) meanwhile
    play(3.9f);
    EXPECT_EQ(world.findPath("SoldierCivilian"), nullptr);
    play(0.2f);
    engine::GameObject* gun = world.findPath("SoldierCivilian");
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->activeInHierarchy());
    EXPECT_NEAR(glm::length(gun->transform().position() - engine::Vec3(4.0f, 1.5f, 9.0f)), 0.0f, 1e-4f);
}

TEST_F(LevelManagerTest, TheBannerHidesByName) {
    loadGroups(Mode::Career, 1);
    hud().G_TargetHelp->setActive(true);
    manager().invoke("HideTargetHelpObj", 3.0f);
    play(2.9f);
    EXPECT_TRUE(bannerShown());
    play(0.2f);
    EXPECT_FALSE(bannerShown());
}

class FinishTriggerTest : public LevelFixture {
protected:
    void SetUp() override {
        saved::setInt("BonusLevel_3", 1);
        loadGroups(Mode::Career, 3);  // the bonus group 100 with its finish volume
        ASSERT_TRUE(object("Career/Level100").activeSelf());
    }
    /// A walker with a character controller put down at the finish, and a few physics steps.
    void walkIn(engine::GameObject& walker) {
        walker.transform().setPosition({0.0f, 0.1f, 30.0f});
        play(0.2f);
    }
    bool levelCompleteShown() { return hud().Levelcompleteset->activeSelf(); }
};

TEST_F(FinishTriggerTest, ThePlayerWalkingInCompletesTheBonusLevelAsTheCareerLevelItReplaced) {
    StoreManager::LEVELS_UNLOCK = "LEVELSUNLOCK_Forest";
    saved::setInt("LEVELSUNLOCK_Forest", 3);
    walkIn(player().gameObject());
    EXPECT_TRUE(hud().Islevelended);
    EXPECT_EQ(saved::getInt("LEVELSUNLOCK_Forest"), 4);  // 3 + 1, never 101
}

TEST_F(FinishTriggerTest, AnAgentNamedAIPlayerOrSomethingElseTaggedPlayerSetsNothingOff) {
    engine::GameObject& agent = world.createObject("AI_Player");
    agent.setTag("Player");
    agent.addComponent<engine::CharacterController>();
    walkIn(agent);
    EXPECT_FALSE(hud().Islevelended);

    engine::GameObject& crate = world.createObject("Crate");
    crate.setTag("Player");
    crate.addComponent<engine::BoxCollider>();
    walkIn(crate);
    EXPECT_FALSE(hud().Islevelended);
}

}  // namespace
}  // namespace game::testing
