// A bomb level of the Skirmish yard played through the console as a tester would: the fly-over over the bomb,
// the last kill's final bullet, the controls back with the bomb's banner, and the level complete two seconds
// after the bomb is reached, paid once.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace {

// The fixtures macro has to be a string literal, since it is joined to the path beside it at
// compile time.
const std::string kYard = RIDGESHOT_FIXTURES_DIR "/game/scenes/CareerYard.json";

// The script drives the run in the order a level needs it. Mode, unlock key, saved values and
// level number are set before the load, so the scene starts with them in place. The count is
// raised to 2 of 3 by hand, which makes the head shot on the last agent the third kill.
TEST(CareerYardScript, TheBombLevelFliesOverFiresTheFinalBulletAndCompletesOnceTheBombIsReached) {
    // The two CheckLevelFinish calls stand for a goal reported twice. Stepping 1.9 and then 0.2
    // seconds puts the checks on either side of the two-second wait. Coins go from 500 to 650 and
    // the unlock from 2 to 3, so a second payment would show as a wrong balance.
    const std::string script =
        "seed 1\n"
        "static set UIcontrol.isCareerMode true\n"
        "static set StoreManager.LEVELS_UNLOCK \"LEVELSUNLOCK_Forest\"\n"
        "prefs set int LEVELSUNLOCK_Forest 2\n"
        "prefs set int STORECOINS 500\n"
        "static set LevelselectionPage.CurrentLevel 2\n"
        "load " + kYard + "\n"
        "expect active Level2 == true\n"
        "expect \"Level Manager\":GameManager.IsInitCamActivated == true\n"
        "expect active \"Fly-over Camera\" == true\n"
        "until active HUD/Targetpage == true within 1\n"
        "pointer click HUD/Targetpage/Panel/Start\n"
        "until active \"Fly-over Camera\" == false within 6\n"
        "expect \"Level Manager\":GameManager.IsInitCamActivated == false\n"
        "expect static UIcontrol.Leveltarget == 3\n"
        "static set UIcontrol.Noofenemieskilled 2\n"
        "static set Finalbullet.Hitobj \"Level2/Spawners/Spawner 2/AIplayer_2/Hips/Chest/Head/NeckHead\"\n"
        "call \"Level2/Spawners/Spawner 2/AIplayer_2/Hips/Chest/Head/NeckHead\":AIHitBox.ApplyDamage 1000 50 \"(0, 0, 1)\" null true\n"
        "expect static UIcontrol.Noofenemieskilled == 3\n"
        "expect active \"Player/CameraRig/Main Camera/Finalset\" == true\n"
        "until \"Player/CameraRig/Main Camera/Finalset\":Finalbullet.Lookcharacternow == true within 10\n"
        "until active HUD/TargetHelp == true within 3\n"
        "expect HUD/TargetHelp:Text.text == \"SEARCH AND REACH THE BOMB TO DIFFUSE\"\n"
        "expect active \"Player/CameraRig/Main Camera/Finalset\" == false\n"
        "expect active HUD/LevelComplete == false\n"
        "set Level2/Goal:LevelTargetController.IsBombDefused true\n"
        "call \"Level Manager\":GameManager.CheckLevelFinish\n"
        "call \"Level Manager\":GameManager.CheckLevelFinish\n"
        "step 1.9\n"
        "expect active HUD/LevelComplete == false\n"
        "step 0.2\n"
        "expect active HUD/LevelComplete == true\n"
        "expect prefs STORECOINS == 650\n"
        "expect prefs LEVELSUNLOCK_Forest == 3\n";
    // Declared before the run because the data folder handed to the game lies inside it, apart
    // from any other run's saved values.
    const testsupport::TempFolder scratch("ridgeshot-career-yard");
    // The lone dash after --script goes with the script text passed as the last argument, so no
    // script file is written.
    const testsupport::GameRun run = testsupport::runGame(
        scratch.path(), {"--headless", "--data-dir", (scratch.path() / "data").string(), "--script", "-"}, script);
    // The script's own expect and until lines hold the detailed checks, so the test looks only at
    // the exit code and prints both output streams when it is not zero.
    EXPECT_EQ(run.code, 0) << run.err << run.out;
}

}  // namespace
