// The launch scene as a fresh install meets it: the first-run keys, the launch count and the overlay, the wait
// of three seconds, then the menu on level selection; and a scene opened during the wait is left alone.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "game/state/StoreManager.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

// Runs the launch scene against a store that is empty or filled beforehand, and steps the world
// across the end of the wait. launch gives the scene its first frame, after which the first-run
// keys, the session count and the overlay can be checked; stepSeconds then moves time on, and the
// active scene's name tells whether the menu has taken over.
class LaunchTest : public MenuFixture {
protected:
    engine::SceneManager& scenes() { return *world.system<engine::SceneManager>(); }

    void launch() {
        loadScene("Launch");
        world.stepFrames(1);
    }

    // Counts 60 frames to a second and drops any fraction: 2.9 s is 174 frames and 0.2 s is 12, so
    // the two waits end on either side of the 180 frames of three seconds.
    void stepSeconds(float seconds) { world.stepFrames(static_cast<int>(seconds * 60.0f)); }
};

TEST_F(LaunchTest, AFreshInstallGetsItsFirstRunKeysAndTheMenuAfterTheWait) {
    launch();
    for (int i = 0; i < StoreManager::kGunsPerType; ++i) {
        // Only the first gun of each type starts open.
        const std::string locked = i == 0 ? "Unlock" : "Lock";
        for (const std::string& key : {StoreManager::AssaultGunUnlock[static_cast<size_t>(i)],
                                       StoreManager::SniperGunUnlock[static_cast<size_t>(i)]}) {
            EXPECT_EQ(prefs->getString(key), locked) << key;
            EXPECT_EQ(prefs->getString(key + "_Original"), locked) << key;
        }
    }
    EXPECT_EQ(prefs->getInt("LEVELSUNLOCK"), 1);
    EXPECT_EQ(prefs->getInt("LEVELSUNLOCK_Original"), 1);
    EXPECT_EQ(prefs->getInt("LEVELS_CHALLENGING"), 1);
    EXPECT_EQ(prefs->getInt("SessionCount"), 1);
    EXPECT_TRUE(object("AdManager/Overlays/Loading").activeInHierarchy());
    stepSeconds(2.9f);
    EXPECT_EQ(scenes().activeSceneName(), "Launch") << "the wait is three seconds";
    stepSeconds(0.2f);
    world.stepFrames(2);
    ASSERT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(object("AdManager/Overlays/Loading").activeInHierarchy());
    EXPECT_TRUE(shown("LevelSelection"));
    EXPECT_EQ(prefs->getInt("SessionCount"), 1) << "the persistent manager counts the launch once";
}

TEST_F(LaunchTest, ALaterLaunchKeepsWhatThePlayerBoughtAndCountsItself) {
    // Must be written before launch, which creates first-run keys only where none exist.
    prefs->setString("AssaultGun3", "Unlock");
    prefs->setInt("LEVELSUNLOCK", 6);
    prefs->setInt("SessionCount", 4);
    launch();
    EXPECT_EQ(prefs->getString("AssaultGun3"), "Unlock");
    EXPECT_FALSE(prefs->hasKey("AssaultGun3_Original")) << "a copy is written only with a new key";
    EXPECT_EQ(prefs->getInt("LEVELSUNLOCK"), 6);
    EXPECT_EQ(prefs->getInt("SessionCount"), 5);
}

TEST_F(LaunchTest, ASceneOpenedDuringTheWaitStays) {
    launch();
    stepSeconds(1.0f);
    loadScene(RIDGESHOT_CONTENT_DIR "/scenes/PlayerTest.json");
    // With the second before it this makes five seconds, well past the end of the wait, so a load
    // of the menu that was still pending would have shown.
    stepSeconds(4.0f);
    EXPECT_NE(scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(object("AdManager/Overlays/Loading").activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
