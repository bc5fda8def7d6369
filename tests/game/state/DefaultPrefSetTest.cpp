/*
 * Runs the first-run set-up component in a small world and checks what it leaves in the saved-data
 * store. The usual path is to prepare some keys, activate the component, then read the keys back
 * or compare a snapshot from before with one from after. The fixture gives each test a new
 * in-memory store, so whatever is found there was written by the test or by the code it ran. The
 * restart test swaps that store for one opened from a file, and the last test takes the current
 * store away.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/state/DefaultPrefSet.h"
#include "game/state/StoreManager.h"
#include "tests/game/state/StateFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

class DefaultPrefSetTest : public testing::StateFixture {
protected:
    // The start-up scene's object: creation runs as soon as it is active.
    DefaultPrefSet& runFirstRunSetUp() { return *world.createObject("DefaultPrefSet").addComponent<DefaultPrefSet>(); }
};

TEST_F(DefaultPrefSetTest, FreshInstallationValues) {
    runFirstRunSetUp();
    // Reading the balance creates STORECOINS at 0 when it is missing, so this call has to come
    // before the table and the key count are checked.
    const int32_t coins = StoreManager::GET_COINS();

    struct Case {
        std::string key;
        Prefs::Kind kind;
        int32_t number;
        std::string text;
    };
    std::vector<Case> cases = {
        {"STORECOINS", Prefs::Kind::Int, 0, ""},
        {"LEVELSUNLOCK", Prefs::Kind::Int, 1, ""},
        {"LEVELSUNLOCK_Original", Prefs::Kind::Int, 1, ""},
        {"LEVELS_CHALLENGING", Prefs::Kind::Int, 1, ""},
        {"LEVELS_CHALLENGING_Original", Prefs::Kind::Missing, 0, ""},
        {"medicalkits", Prefs::Kind::Missing, 0, ""},
        {"WatchedVideosCount", Prefs::Kind::Missing, 0, ""},
    };
    // Each gun adds a key and its twin: 2 types x 10 guns x 2 = 40 text rows, which with the 4
    // number rows above makes 44 keys expected in the store.
    for (const char* type : {"AssaultGun", "SniperGun"}) {
        for (int gun = 1; gun <= StoreManager::kGunsPerType; ++gun) {
            const std::string key = type + std::to_string(gun);
            const std::string lock = gun == 1 ? "Unlock" : "Lock";
            cases.push_back({key, Prefs::Kind::String, 0, lock});
            cases.push_back({key + "_Original", Prefs::Kind::String, 0, lock});
        }
    }

    size_t present = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The kind is settled before the value, because a getInt on a missing key or on text would
        // only hand back the fallback -1.
        ASSERT_EQ(prefs().kindOf(c.key), c.kind);
        present += c.kind != Prefs::Kind::Missing;
        if (c.kind == Prefs::Kind::Int) {
            EXPECT_EQ(prefs().getInt(c.key, -1), c.number);
        } else if (c.kind == Prefs::Kind::String) {
            EXPECT_EQ(prefs().getString(c.key), c.text);
        }
    }
    EXPECT_EQ(prefs().keys().size(), present) << "no key beyond the table is written";
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(StoreManager::MedicalKits(), 1);
    EXPECT_TRUE(engine::Log::contains("Default Pref Set Awake"));
}

TEST_F(DefaultPrefSetTest, RunningAgainKeepsEveryStoredValue) {
    runFirstRunSetUp();
    // What a player changes after the first run.
    prefs().setString("AssaultGun3", "Unlock");
    prefs().setString("AssaultGun3_Original", "Unlock");
    prefs().setInt("LEVELSUNLOCK", 7);
    prefs().setInt("LEVELS_CHALLENGING", 4);
    prefs().deleteKey("SniperGun1_Original");  // a twin lost on its own is not recreated over its key
    // Taken after the twin is deleted, so the comparison below also fails if the second run brings
    // SniperGun1_Original back.
    const auto before = snapshot();

    runFirstRunSetUp();

    EXPECT_EQ(snapshot(), before);
}

TEST_F(DefaultPrefSetTest, WritesOnlyWhatIsMissing) {
    // An older installation that already has some rifles and progress, stored before the twins existed.
    prefs().setString("SniperGun2", "Unlock");
    prefs().setInt("LEVELSUNLOCK", 9);

    runFirstRunSetUp();

    EXPECT_EQ(prefs().getString("SniperGun2"), "Unlock");
    // A twin is written only together with its own key. SniperGun2 was already there and gets
    // none, while SniperGun3 was missing and gets both.
    EXPECT_FALSE(prefs().hasKey("SniperGun2_Original"));
    EXPECT_EQ(prefs().getInt("LEVELSUNLOCK"), 9);
    EXPECT_FALSE(prefs().hasKey("LEVELSUNLOCK_Original"));
    EXPECT_EQ(prefs().getString("SniperGun3"), "Lock");
    EXPECT_EQ(prefs().getString("SniperGun3_Original"), "Lock");
    EXPECT_EQ(prefs().getInt("LEVELS_CHALLENGING"), 1);
}

TEST_F(DefaultPrefSetTest, KeyOfAnotherKindCountsAsPresent) {
    // First-run set-up never replaces a stored value, whatever its kind.
    prefs().setInt("AssaultGun1", 1);
    prefs().setString("LEVELSUNLOCK", "3");

    runFirstRunSetUp();

    EXPECT_EQ(prefs().kindOf("AssaultGun1"), Prefs::Kind::Int);
    EXPECT_EQ(prefs().getString("LEVELSUNLOCK"), "3");
    // The text "3" is not converted to a number: the fallback -1 comes back.
    EXPECT_EQ(prefs().getInt("LEVELSUNLOCK", -1), -1);
}

TEST_F(DefaultPrefSetTest, SceneChoosesTheStartingRifles) {
    engine::GameObject& object = world.createObject("DefaultPrefSet");
    // The object is switched off before the component is added, so set-up waits for
    // setActive(true) and the field can be filled in first.
    object.setActive(false);
    auto* setUp = object.addComponent<DefaultPrefSet>();
    const engine::FieldInfo* field = setUp->type().findField("UpgradeSniperLocks");
    ASSERT_NE(field, nullptr);
    engine::ValueList locks(StoreManager::kGunsPerType, engine::Value("Lock"));
    // Index 0 is gun 1 and index 4 is gun 5, so SniperGun5 must come out unlocked and SniperGun6
    // locked.
    locks[0] = "Unlock";
    locks[4] = "Unlock";
    ASSERT_TRUE(field->set(*setUp, engine::Value(locks)));
    StoreManager::UpgradeAssaultLocks.fill("Unlock");  // the store's own table is not the component's

    object.setActive(true);

    EXPECT_EQ(prefs().getString("SniperGun5"), "Unlock");
    EXPECT_EQ(prefs().getString("SniperGun5_Original"), "Unlock");
    EXPECT_EQ(prefs().getString("SniperGun6"), "Lock");
    EXPECT_EQ(prefs().getString("AssaultGun2"), "Lock");
}

TEST_F(DefaultPrefSetTest, ValuesSurviveARestart) {
    struct TempDir {
        fs::path path;
        TempDir() {
            std::string pattern = (fs::temp_directory_path() / "ridgeshot-state-XXXXXX").string();
            // mkdtemp replaces the X characters in the buffer itself, so it needs a writable
            // string. On failure path stays empty, which the assertion after the struct catches.
            if (mkdtemp(pattern.data()) != nullptr) path = pattern;
        }
        ~TempDir() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path file = dir.path / Prefs::kFileName;
    auto launch = [&] {
        // The previous store is destroyed before the same file is opened again, as it would be
        // between two real launches.
        prefs_.reset();
        useStore(Prefs::open(file));
        ASSERT_TRUE(prefs().persistent()) << prefs().openError();
        runFirstRunSetUp();
    };

    launch();
    StoreManager::ADDCOINS(320);
    prefs().setString("AssaultGun2", "Unlock");
    const auto before = snapshot();

    launch();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(StoreManager::GET_COINS(), 320);
    // The store is a fixture member and would outlive dir, so it is released here, before the
    // directory is removed at the end of the test.
    prefs_.reset();
}

// A bare tool without a store: the set-up reports what it could not save and does not crash.
TEST_F(DefaultPrefSetTest, WithoutAStoreNothingCrashes) {
    // Only the current pointer is cleared. The fixture still owns its store, so prefs() stays
    // usable and can show that nothing was written to it.
    Prefs::setCurrent(nullptr);
    runFirstRunSetUp();
    EXPECT_TRUE(engine::Log::contains("No saved-data store: \"AssaultGun1\" was not saved"));
    EXPECT_TRUE(prefs().keys().empty());
}

}  // namespace
}  // namespace game
