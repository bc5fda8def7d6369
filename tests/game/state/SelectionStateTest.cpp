/*
 * Checks the game's static state through the reflection registry, under the names the console
 * uses. A table pairs each static with its start value and a different value; the first test reads
 * the one, writes the other and expects resetStatics to bring the start value back. The remaining
 * tests cover which console values are accepted, the key and lock tables of the guns, and the
 * published pointers to live components. Statics outlast a single test, so the fixture resets them
 * before each one; without that, a value left by one test would reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Finalbullet.h"
#include "game/state/StoreManager.h"
#include "tests/game/state/StateFixture.h"

namespace game {
namespace {

using engine::Value;

// One row of the reset test. The two values must differ, or the row would pass even if the write
// or the reset did nothing.
struct StaticCase {
    const char* name;  // "Class.static", as the console names it
    // Compared twice: before the write, where it holds because the fixture has just reset the
    // statics, and again after the test's own reset.
    Value initial;
    Value changed;     // a value a run may leave behind
};

// What every run of the game starts from: the menus' selections and the counters of a level.
const std::vector<StaticCase>& selectionState() {
    // Built on the first call and then kept, so both loops of the test walk the same rows and the
    // returned reference stays valid.
    static const std::vector<StaticCase> cases = {
        {"LevelselectionPage.CurrentLevel", int32_t{1}, int32_t{12}},
        {"LevelselectionPage.unlokedlevelcount", int32_t{0}, int32_t{12}},
        {"StoreManager.ThemeType", int32_t{1}, int32_t{2}},
        {"StoreManager.LEVELS_UNLOCK", "LEVELSUNLOCK", "LEVELSUNLOCK_Snow"},
        {"StoreManager.KEY_COINS", "STORECOINS", "x"},
        {"StoreManager.LEVELS_CHALLENGING", "LEVELS_CHALLENGING", "x"},
        {"StoreManager.ISPLAYING_SOUND", "IsPlayingSound", "x"},
        {"UIcontrol.isCareerMode", false, true},
        {"UIcontrol.isChallengeMode", false, true},
        {"UIcontrol.isFreeWorldMode", false, true},
        {"Menupage.IsSolomode", true, false},
        {"playercontroller.SelectedGunType", int32_t{1}, int32_t{2}},
        {"playercontroller.Gunindexvalue", int32_t{0}, int32_t{9}},
        {"Loadinganim.Levelname", "", "NIGHT_SCENE1"},
        {"InGameUIManager.isFromIngame", false, true},
        {"FreeWorldTargetPage.AIDificulty", int32_t{0}, int32_t{2}},
        {"FreeWorldTargetPage.AITargetVal", int32_t{3}, int32_t{20}},
        {"Checkslidervalue.Sensitivityvalue", int32_t{0}, int32_t{10}},
        {"GameVar.GameControlles", int32_t{3}, int32_t{1}},
        {"UIcontrol.isSerialAiTarget", false, true},
        {"UIcontrol.isKillAiWithinTime", false, true},
        {"UIcontrol.isAiNotToKill", false, true},
        {"Menupage.Isstarted", false, true},
        {"Menupage.Checkistwoway", false, true},
        {"Menupage.Missionmode", false, true},
        {"Menupage.Nightmode", false, true},
        {"Menupage.IsMultiplayer", false, true},
        {"Menupage.IsFromChallengespage", false, true},
        {"Menupage.IsFromDayNightmodepage", false, true},
        {"UIcontrol.Levelselected", int32_t{1}, int32_t{6}},
        {"Upgradepage.Gunindexvalue", int32_t{0}, int32_t{4}},
        {"Upgradepage.Gunsunlocked", "Gunsunlocked", "x"},
        {"Upgradepage.Totalcash", "Totalcash", "x"},
        {"Upgradepage.Totalmissionsunlocked", "Totalmissionsunlocked", "x"},
        {"Upgradepage.Sensitivityvalue", "Sensitivityvalue", "x"},
        {"Upgradepage.Upgradesextended", "Upgradesextended", "x"},
        {"Settingspage.IsMute", false, true},
        {"UIcontrol.Enableshoot", false, true},
        {"UIcontrol.Enablezoom", false, true},
        {"UIcontrol.CheckCrouch", false, true},
        {"UIcontrol.CheckJump", false, true},
        {"UIcontrol.Leveltarget", int32_t{0}, int32_t{8}},
        {"UIcontrol.Noofenemieskilled", int32_t{0}, int32_t{8}},
        {"UIcontrol.Noofheadshots", int32_t{0}, int32_t{3}},
        {"UIcontrol.Nooftimesplayeredead", int32_t{0}, int32_t{2}},
        {"UIcontrol.NoofAIplayerkilledbyplayer", int32_t{0}, int32_t{5}},
        {"UIcontrol.NoOfCiviliansSaved", int32_t{0}, int32_t{1}},
        {"UIcontrol.CiviliansTarget", int32_t{0}, int32_t{2}},
        {"UIcontrol.AiNummberIndex", int32_t{0}, int32_t{4}},
        {"UIcontrol.AiPlayerNotToKill", int32_t{0}, int32_t{2}},
        {"UIcontrol.TotalBonusCoins", int32_t{0}, int32_t{150}},
        {"raycastfire.IsShooting", false, true},
        {"CameraControllesAssaults.Ignorenow", false, true},
        {"Finalbullet.Finalcharacterpos", engine::Vec3(0.0f), engine::Vec3(1.0f, 2.0f, 3.0f)},
        {"Finalbullet.Finalcampos", engine::Vec3(0.0f), engine::Vec3(0.0f, 1.5f, 0.0f)},
        {"Finalbullet.Finalcamrot", engine::Vec3(0.0f), engine::Vec3(10.0f, 90.0f, 0.0f)},
        {"Teammodehandler.Storeteammodelevel", "Storeteammodelevel", "x"},
        {"Teammodehandler.Teammodelevelnumber", int32_t{0}, int32_t{25}},
        {"Teammodehandler.AIteamhealthvalue", int32_t{0}, int32_t{300}},
        {"Teammodehandler.Playerteamhealthvalue", int32_t{0}, int32_t{300}},
        {"Teammodehandler.AIteammemberskilled", int32_t{0}, int32_t{7}},
        {"Teammodehandler.Playerteammemberskilled", int32_t{0}, int32_t{7}},
        {"Teammodehandler.Teamtargetvalue", int32_t{0}, int32_t{20}},
        {"Teammodehandler.Stopchecking", false, true},
        {"ChallengeWave.WaveCount", int32_t{0}, int32_t{3}},
    };
    return cases;
}

class SelectionStateStaticsTest : public testing::StateFixture {};

TEST_F(SelectionStateStaticsTest, StartValuesAreRegisteredAndRestoredByReset) {
    const engine::Registry& registry = engine::Registry::instance();
    // This loop changes every static before the single reset that follows, so that one call has to
    // restore all of them together. Resetting inside the loop would not show this.
    for (const StaticCase& c : selectionState()) {
        SCOPED_TRACE(c.name);
        const engine::StaticInfo* info = registry.findStatic(c.name);
        // A fatal check, since the next lines use the pointer. It also leaves the test at once, so
        // the second loop can look up the same names without checking for null again.
        ASSERT_NE(info, nullptr) << "not reachable from the console";
        EXPECT_EQ(info->get(), c.initial);
        ASSERT_TRUE(info->set(c.changed)) << "the console cannot set it";
        EXPECT_EQ(info->get(), c.changed);
    }
    engine::resetStatics();
    for (const StaticCase& c : selectionState()) {
        EXPECT_EQ(registry.findStatic(c.name)->get(), c.initial) << c.name;
    }
}

TEST_F(SelectionStateStaticsTest, ConsoleWritesReachTheGameCode) {
    const engine::Registry& registry = engine::Registry::instance();
    // Written through the registry and read through the C++ variable, which shows that both reach
    // the same storage.
    ASSERT_TRUE(registry.findStatic("UIcontrol.Noofenemieskilled")->set(int32_t{4}));
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 4);
    // The console gives whole numbers as floats; an int static takes them, a fraction is refused.
    ASSERT_TRUE(registry.findStatic("UIcontrol.Leveltarget")->set(6.0f));
    EXPECT_EQ(UIcontrol::Leveltarget, 6);
    // 6.0f became 6 above, but 6.5f has no whole-number form, so set answers false instead of
    // rounding it.
    EXPECT_FALSE(registry.findStatic("UIcontrol.Leveltarget")->set(6.5f));
    // Text is not turned into a flag either, and the refused write leaves isCareerMode at false.
    EXPECT_FALSE(registry.findStatic("UIcontrol.isCareerMode")->set("yes"));
    EXPECT_FALSE(UIcontrol::isCareerMode);
}

TEST_F(SelectionStateStaticsTest, GunKeyTablesNameGunOneAtIndexZero) {
    const engine::StaticInfo* info = engine::Registry::instance().findStatic("StoreManager.SniperGunUnlock");
    ASSERT_NE(info, nullptr);
    // The Value stays in a named local so that the list is still alive while keys points to it.
    const Value keyTable = info->get();
    const auto* keys = keyTable.as<engine::ValueList>();
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->size(), 10u);
    // The number in a key is the index plus one: index 0 holds gun 1 and index 9 holds gun 10.
    // Code that goes from a gun number to a table entry has to subtract one.
    EXPECT_EQ(keys->front(), Value("SniperGun1"));
    EXPECT_EQ(keys->back(), Value("SniperGun10"));
    EXPECT_EQ(StoreManager::AssaultGunUnlock[9], "AssaultGun10");

    const Value lockTable = engine::Registry::instance().findStatic("StoreManager.UpgradeAssaultLocks")->get();
    const auto* locks = lockTable.as<engine::ValueList>();
    ASSERT_NE(locks, nullptr);
    ASSERT_EQ(locks->size(), 10u);
    for (size_t i = 0; i < locks->size(); ++i) {
        // Only the first gun of the type starts unlocked; the other nine entries are locked.
        EXPECT_EQ((*locks)[i], Value(i == 0 ? "Unlock" : "Lock")) << i;
    }
    // A write to one element, here gun 4, must be undone too, so the reset has to restore the
    // contents of the array.
    StoreManager::UpgradeAssaultLocks[3] = "Unlock";
    engine::resetStatics();
    EXPECT_EQ(StoreManager::UpgradeAssaultLocks[3], "Lock");
}

TEST_F(SelectionStateStaticsTest, PublishedInstancesReadNullOnceGoneAndAfterReset) {
    // Statics through which a live component can be reached from elsewhere. They must be
    // registered as well, and must read null until a component is published.
    const char* published[] = {
        "UIcontrol.Obj",         "Loadinganim.Obj",      "InGameUIManager.Obj",
        "Menupage.Obj",          "LevelselectionPage.instance", "Upgradepage.Obj",
        "Settingspage.Obj",      "Teammodehandler.Obj",  "ChallengeWave.Obj",
        "playercontroller.Obj",  "raycastfire._instance", "CameraControllesAssaults.myScript",
        "GameVar.myScript",      "UpdateMyCoins.Obj",
    };
    for (const char* name : published) {
        SCOPED_TRACE(name);
        const engine::StaticInfo* info = engine::Registry::instance().findStatic(name);
        ASSERT_NE(info, nullptr);
        // The cast gives the null pointer the component type, so the comparison is with an empty
        // component reference and not with some other kind of empty value.
        EXPECT_EQ(info->get(), Value(static_cast<engine::Component*>(nullptr)));
    }

    engine::GameObject& hud = world.createObject("HUD");
    UIcontrol::Obj = hud.addComponent<UIcontrol>();
    Finalbullet::Hitobj = &world.createObject("Enemy");
    // The HUD and the enemy are both still alive here, so the null reads below come from the reset
    // alone. Hitobj refers to a whole object and not to a component, and is cleared in the same
    // way.
    engine::resetStatics();
    EXPECT_EQ(UIcontrol::Obj.get(), nullptr);
    EXPECT_EQ(Finalbullet::Hitobj.get(), nullptr);

    // Published again because the reset cleared the static but left the component on its object.
    // This time the object is destroyed and nothing assigns the static, so the reference itself
    // has to notice that its target is gone.
    UIcontrol::Obj = hud.getComponent<UIcontrol>();
    world.destroyImmediate(hud);
    EXPECT_EQ(UIcontrol::Obj.get(), nullptr) << "a HUD of an unloaded level must not be reachable";
}

}  // namespace
}  // namespace game
