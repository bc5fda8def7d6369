/*
 * Checks the key and value store both on real files and in memory. The parameterised tests make
 * the same calls on both kinds and restart in between, so that with a file the values read
 * afterwards must have come from disk. The tests after them cover what only a file can do:
 * committing before a call returns, holding changes back while the disk is full, and declining
 * files that are no usable store without altering them. The last ones cover the current store and
 * the default folder. Some tests change state of the whole process, such as size limits, the
 * working directory or the environment, and put it back.
 */
#include "engine/prefs/Prefs.h"

#include "PrefsFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Prefs;
using prefstest::TempDir;
using prefstest::readBytes;
using prefstest::writeBytes;

namespace {

// A SQLite file made with the given SQL, in the ordinary rollback journal mode (so no -wal file stays about).
void makeSqliteFile(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message is copied and everything released before the result is asserted, because a
    // failed ASSERT returns at once. SQLite allocates the text itself, so sqlite3_free has to
    // release it, and it accepts null.
    const std::string error = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

std::string randomBytes(size_t size, unsigned seed) {
    // The standard fixes the sequence of mt19937 for a given seed, so a failure with these bytes
    // can be repeated.
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Sets (or unsets) one environment variable for a scope and puts the old value back afterwards.
class EnvGuard {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty string.
    EnvGuard(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer hold once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        // An empty optional means the variable did not exist before, so it is removed again
        // instead of being left behind empty.
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // A copy would restore the variable a second time, at the end of some other scope.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// ---------------------------------------------------------------------------------------------------------------
// Behaviour shared by the file store and the in-memory store.

class PrefsBackend : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The parameter is true for the file store and false for the one in memory.
        prefs_ = GetParam() ? Prefs::open(dir_ / Prefs::kFileName) : Prefs::inMemory();
        ASSERT_EQ(prefs_->openError(), "");
        ASSERT_EQ(prefs_->persistent(), GetParam());
        // A write error here is a test failure, not a line on stderr.
        prefs_->setErrorHandler([](const std::string& message) { ADD_FAILURE() << message; });
    }

    // Simulates a restart for the file store; the in-memory store just keeps its object.
    void restart() {
        if (!GetParam()) return;
        // The old store is closed first. With the assignment alone the new one would open while
        // the old one still held the file, and that would be no restart.
        prefs_.reset();
        prefs_ = Prefs::open(dir_ / Prefs::kFileName);
        ASSERT_EQ(prefs_->openError(), "");
        ASSERT_TRUE(prefs_->persistent());
    }

    // Declared before the store, so that the store closes before its folder is removed.
    TempDir dir_;
    std::unique_ptr<Prefs> prefs_;
};

// The names make a failing test show at once which of the two stores it ran on.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsBackend, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "File" : "Memory"; });

TEST_P(PrefsBackend, KindsAreKeptApart) {
    struct Case {
        const char* name;
        Prefs::Kind kind;
        int32_t i;
        float f;
        const char* s;
    };
    // Each row's name is also its key, so all rows live in the store side by side and could
    // disturb one another.
    const Case cases[] = {
        {"int 42", Prefs::Kind::Int, 42, 0, nullptr},
        {"int 0", Prefs::Kind::Int, 0, 0, nullptr},
        {"int min", Prefs::Kind::Int, std::numeric_limits<int32_t>::min(), 0, nullptr},
        {"int max", Prefs::Kind::Int, std::numeric_limits<int32_t>::max(), 0, nullptr},
        {"float 1.5", Prefs::Kind::Float, 0, 1.5f, nullptr},
        {"float 0", Prefs::Kind::Float, 0, 0.0f, nullptr},
        {"float 42", Prefs::Kind::Float, 0, 42.0f, nullptr},  // integral, still a float
        {"string 42", Prefs::Kind::String, 0, 0, "42"},       // looks like a number, still a string
        {"string 1.5", Prefs::Kind::String, 0, 0, "1.5"},
        {"string empty", Prefs::Kind::String, 0, 0, ""},
    };
    // The fallbacks match none of the stored values, so a getter that gave up can be told from one
    // that found something.
    constexpr int32_t kIntFallback = -7;
    constexpr float kFloatFallback = -7.25f;
    const std::string kStringFallback = "fallback";

    for (const Case& c : cases) {
        switch (c.kind) {
            case Prefs::Kind::Int: prefs_->setInt(c.name, c.i); break;
            case Prefs::Kind::Float: prefs_->setFloat(c.name, c.f); break;
            default: prefs_->setString(c.name, c.s); break;
        }
    }
    // The first pass reads what was just set and the second what a restart brought back. The
    // restart after the second pass changes nothing that is checked.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pass == 0 ? " (before restart)" : " (after restart)"));
            EXPECT_TRUE(prefs_->hasKey(c.name));
            EXPECT_EQ(prefs_->kindOf(c.name), c.kind);
            // A getter of another kind gives the caller's fallback and does not convert: "float
            // 42" read as an int is -7, not 42.
            EXPECT_EQ(prefs_->getInt(c.name, kIntFallback), c.kind == Prefs::Kind::Int ? c.i : kIntFallback);
            EXPECT_EQ(prefs_->getFloat(c.name, kFloatFallback), c.kind == Prefs::Kind::Float ? c.f : kFloatFallback);
            EXPECT_EQ(prefs_->getString(c.name, kStringFallback),
                      c.kind == Prefs::Kind::String ? std::string(c.s) : kStringFallback);
        }
        restart();
    }
}

TEST_P(PrefsBackend, MissingKeysGiveTheFallback) {
    EXPECT_FALSE(prefs_->hasKey("coins"));
    // A key that was never set has a kind of its own, so it can be told from a stored zero or
    // empty string.
    EXPECT_EQ(prefs_->kindOf("coins"), Prefs::Kind::Missing);
    EXPECT_EQ(prefs_->getInt("coins"), 0);
    EXPECT_EQ(prefs_->getInt("coins", 5), 5);
    EXPECT_EQ(prefs_->getFloat("coins"), 0.0f);
    EXPECT_EQ(prefs_->getFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(prefs_->getString("coins"), "");
    EXPECT_EQ(prefs_->getString("coins", "none"), "none");
}

TEST_P(PrefsBackend, HasKeyDeleteKeyAndDeleteAll) {
    prefs_->setInt("coins", 10);
    prefs_->setString("name", "ace");
    prefs_->setFloat("volume", 0.5f);
    EXPECT_TRUE(prefs_->hasKey("coins"));
    EXPECT_FALSE(prefs_->hasKey("Coins"));  // keys are case-sensitive
    EXPECT_FALSE(prefs_->hasKey("coin"));

    prefs_->deleteKey("coins");
    prefs_->deleteKey("never-set");  // deleting a missing key is fine
    EXPECT_FALSE(prefs_->hasKey("coins"));
    EXPECT_EQ(prefs_->getInt("coins", -1), -1);
    // The restart shows that the deletion itself was saved, not just made in memory.
    restart();
    EXPECT_FALSE(prefs_->hasKey("coins"));
    EXPECT_EQ(prefs_->keys(), (std::vector<std::string>{"name", "volume"}));

    prefs_->deleteAll();
    EXPECT_TRUE(prefs_->keys().empty());
    restart();
    EXPECT_TRUE(prefs_->keys().empty());
    prefs_->setInt("coins", 3);  // still usable after deleteAll
    restart();
    EXPECT_EQ(prefs_->getInt("coins"), 3);
}

TEST_P(PrefsBackend, OverwriteWithAnotherKindReplacesTheValue) {
    prefs_->setInt("slot", 7);
    prefs_->setString("slot", "seven");
    EXPECT_EQ(prefs_->kindOf("slot"), Prefs::Kind::String);
    // One key holds one value of one kind. The earlier 7 is gone once the string is set, so the
    // int getter falls back.
    EXPECT_EQ(prefs_->getInt("slot", -1), -1);
    EXPECT_EQ(prefs_->getString("slot"), "seven");
    restart();
    EXPECT_EQ(prefs_->kindOf("slot"), Prefs::Kind::String);
    EXPECT_EQ(prefs_->getString("slot"), "seven");

    prefs_->setFloat("slot", 7.5f);
    restart();
    EXPECT_EQ(prefs_->kindOf("slot"), Prefs::Kind::Float);
    EXPECT_EQ(prefs_->getFloat("slot"), 7.5f);
    EXPECT_EQ(prefs_->getString("slot", "x"), "x");

    prefs_->setInt("slot", 8);
    prefs_->setInt("slot", 9);  // same kind, new value
    restart();
    EXPECT_EQ(prefs_->kindOf("slot"), Prefs::Kind::Int);
    EXPECT_EQ(prefs_->getInt("slot"), 9);
    EXPECT_EQ(prefs_->getFloat("slot", -1.0f), -1.0f);
    // Five writes of three kinds to the same key leave a single entry.
    EXPECT_EQ(prefs_->keys(), std::vector<std::string>{"slot"});
}

TEST_P(PrefsBackend, FloatsRoundTripExactly) {
    const std::vector<float> values{
        0.0f,
        -0.0f,
        0.1f,
        1.0f / 3.0f,
        3.14159265f,
        -123456.789f,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::epsilon(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(0x7fc12345u),  // NaN with a payload
        std::bit_cast<float>(0xffa00001u),  // negative signalling-pattern NaN
        std::nextafter(1.0f, 2.0f),
    };
    // Each value gets a key made from its index, so a failure names the value that did not
    // survive.
    for (size_t i = 0; i < values.size(); ++i) prefs_->setFloat("f" + std::to_string(i), values[i]);
    restart();
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "f" + std::to_string(i);
        ASSERT_EQ(prefs_->kindOf(key), Prefs::Kind::Float) << key;
        // The bits are compared, not the numbers. A NaN is unequal even to itself and would fail
        // although it was kept, while -0.0f equals 0.0f and would pass although its sign was lost.
        EXPECT_EQ(std::bit_cast<uint32_t>(prefs_->getFloat(key, 99.0f)), std::bit_cast<uint32_t>(values[i]))
            << key << " = " << values[i];
    }
}

TEST_P(PrefsBackend, KeysThatLookLikeSqlJustWork) {
    // These would end, change or extend a statement if they were pasted into SQL text, or be taken
    // for parameters or patterns. The last one gives its length of 10 so that the text after the
    // NUL belongs to the key.
    const std::vector<std::string> keys{
        "x'); DROP TABLE prefs;--",
        "'",
        "''",
        "\"",
        "; DELETE FROM prefs; --",
        "key' OR '1'='1",
        "?1",
        ":name",
        "%_*",
        "",  // the empty key is a key like any other
        "with space",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // UTF-8
        std::string("nul\0inside", 10),
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each key gets its own number, 100 for the first and 101 for the second, so two keys
        // taken for one would show up as a wrong value.
        prefs_->setInt(keys[i], static_cast<int32_t>(i) + 100);
        prefs_->setString("value " + std::to_string(i), keys[i]);  // and the same text as values
    }
    restart();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_TRUE(prefs_->hasKey(keys[i]));
        EXPECT_EQ(prefs_->getInt(keys[i], -1), static_cast<int32_t>(i) + 100);
        EXPECT_EQ(prefs_->getString("value " + std::to_string(i)), keys[i]);
    }
    const std::vector<std::string> stored = prefs_->keys();
    // The 13 keys and their 13 companion "value" entries make 26, so none was lost, merged or cut
    // short.
    EXPECT_EQ(stored.size(), 2 * keys.size());
    // The list comes in plain std::string order, whatever the order of the writes.
    EXPECT_TRUE(std::is_sorted(stored.begin(), stored.end()));
    EXPECT_FALSE(prefs_->hasKey("nul"));  // the part before the NUL is another key

    prefs_->deleteKey("x'); DROP TABLE prefs;--");
    prefs_->deleteKey("");
    restart();
    EXPECT_FALSE(prefs_->hasKey("x'); DROP TABLE prefs;--"));
    EXPECT_FALSE(prefs_->hasKey(""));
    // Deleting the injection-like key must remove that one key and leave its neighbours.
    EXPECT_TRUE(prefs_->hasKey("'"));
}

TEST_P(PrefsBackend, EmptyKeyAndDefaultConstructedViews) {
    // A default string_view has a null data pointer as well as no length. SQLite binds a null text
    // pointer as NULL, so the store has to turn it into empty text for both the key and the value.
    prefs_->setString(std::string_view{}, std::string_view{});
    EXPECT_TRUE(prefs_->hasKey(""));
    EXPECT_EQ(prefs_->kindOf(""), Prefs::Kind::String);
    restart();
    EXPECT_EQ(prefs_->kindOf(""), Prefs::Kind::String);
    // The fallback "x" must not appear: a stored empty string is a value, not a missing one.
    EXPECT_EQ(prefs_->getString("", "x"), "");
}

TEST_P(PrefsBackend, LongStrings) {
    // One mebibyte, far more than a single database page can hold.
    const std::string big(1 << 20, 'r');
    prefs_->setString("big", big);
    restart();
    EXPECT_EQ(prefs_->getString("big"), big);
}

// ---------------------------------------------------------------------------------------------------------------
// The file store.

TEST(PrefsFile, ValuesSurviveARestart) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    {
        auto prefs = Prefs::open(file);
        ASSERT_TRUE(prefs->persistent());
        EXPECT_EQ(prefs->openError(), "");
        prefs->setInt("coins", 1250);
        prefs->setInt("level.3.unlocked", 1);
        prefs->setFloat("settings.sensitivity", 0.35f);
        prefs->setString("rifle.lock", "marksman");
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    auto prefs = Prefs::open(file);
    ASSERT_TRUE(prefs->persistent());
    EXPECT_EQ(prefs->openError(), "");
    EXPECT_EQ(prefs->getInt("coins"), 1250);
    EXPECT_EQ(prefs->getInt("level.3.unlocked"), 1);
    EXPECT_EQ(prefs->getFloat("settings.sensitivity"), 0.35f);
    EXPECT_EQ(prefs->getString("rifle.lock"), "marksman");
    // Sorted by key, not by time: rifle.lock was written last but comes before
    // settings.sensitivity.
    EXPECT_EQ(prefs->keys(),
              (std::vector<std::string>{"coins", "level.3.unlocked", "rifle.lock", "settings.sensitivity"}));
}

TEST(PrefsFile, EveryWriteIsCommittedBeforeTheCallReturns) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // The writer stays open for the whole test. A change seen through a second store was therefore
    // committed by the call itself and not by a close.
    auto writer = Prefs::open(file);
    ASSERT_TRUE(writer->persistent());
    writer->setInt("coins", 5);
    // A second store on the same file loads what is committed, while the first is still open.
    EXPECT_EQ(Prefs::open(file)->getInt("coins", -1), 5);
    // The same key changes its kind here, so the second store has to see the new kind as well as
    // the new value.
    writer->setString("coins", "five");
    EXPECT_EQ(Prefs::open(file)->getString("coins"), "five");
    writer->deleteKey("coins");
    EXPECT_FALSE(Prefs::open(file)->hasKey("coins"));
    writer->setInt("a", 1);
    writer->deleteAll();
    EXPECT_TRUE(Prefs::open(file)->keys().empty());
}

TEST(PrefsFile, UsesWriteAheadLogging) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    auto prefs = Prefs::open(file);
    prefs->setInt("coins", 1);
    sqlite3* db = nullptr;
    // The write-ahead mode is recorded in the database file, so an independent read-only
    // connection can ask for it without going through the store.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(PrefsFile, CreatesParentFolders) {
    TempDir dir;
    // None of the three folders in between exists yet, so opening has to create the whole chain.
    const fs::path file = dir.path() / "a" / "b" / "c" / Prefs::kFileName;
    {
        auto prefs = Prefs::open(file);
        ASSERT_TRUE(prefs->persistent()) << prefs->openError();
        prefs->setInt("x", 1);
    }
    EXPECT_EQ(Prefs::open(file)->getInt("x"), 1);
}

TEST(PrefsFile, ARelativePathWorks) {
    TempDir dir;
    // The working directory belongs to the whole process, so it is kept here and put back before
    // the other checks.
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    {
        auto prefs = Prefs::open("file:prefs.db");  // would be a URI to SQLite if passed as it is
        EXPECT_TRUE(prefs->persistent()) << prefs->openError();
        prefs->setInt("x", 2);
    }
    // Changed back only after the store has closed, so the relative path meant the same place for
    // as long as it was in use.
    fs::current_path(old);
    // The name must be taken literally, colon included, and not shortened to prefs.db as a URI
    // would be.
    EXPECT_TRUE(fs::is_regular_file(dir / "file:prefs.db"));
    EXPECT_EQ(Prefs::open(dir / "file:prefs.db")->getInt("x"), 2);
}

// A write that fails at run time keeps the value in memory and reports once.
TEST(PrefsFile, AFailedWriteIsReportedOnceAndKeptInMemory) {
    std::vector<std::string> reports;  // outlives the store, which may report as it closes
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    auto prefs = Prefs::open(file);
    ASSERT_TRUE(prefs->persistent());
    prefs->setErrorHandler([&](const std::string& message) { reports.push_back(message); });
    prefs->setInt("coins", 1);
    ASSERT_TRUE(reports.empty());

    // The file goes away under the running game.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    // On Unix an open file can be removed while its handle goes on working, so writes could seem
    // to succeed on a file that no longer has a name. The store has to notice this and report it
    // at the first of these four changes.
    prefs->setInt("coins", 2);
    prefs->setString("name", "ace");
    prefs->deleteKey("coins");
    prefs->setInt("coins", 3);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
    // A report has to fit on one log line.
    EXPECT_EQ(reports[0].find('\n'), std::string::npos);
    EXPECT_EQ(prefs->getInt("coins"), 3);
    EXPECT_EQ(prefs->getString("name"), "ace");
    // The answer tells what kind of store was opened; a failed write does not turn it into one in
    // memory.
    EXPECT_TRUE(prefs->persistent());
}

TEST(PrefsFile, AFullDiskIsReportedOnceAndKeptInMemory) {
    std::vector<std::string> reports;  // outlives the store, which may report as it closes
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    auto prefs = Prefs::open(file);
    ASSERT_TRUE(prefs->persistent());
    prefs->setErrorHandler([&](const std::string& message) { reports.push_back(message); });
    prefs->setInt("coins", 1);
    prefs->setInt("old", 1);
    ASSERT_TRUE(reports.empty());

    // No file of this process may grow any more: the next commit cannot append to the log, as on a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error, which
    // the store can handle like a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const auto walSize = static_cast<rlim_t>(fs::file_size(file.string() + "-wal"));
    // Copied so that the hard limit stays as it was. Only the soft limit is lowered, since an
    // ordinary process could not raise a lowered hard limit again.
    rlimit limit = old;
    limit.rlim_cur = walSize;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    prefs->setInt("coins", 2);
    prefs->setString("name", "ace");
    prefs->deleteKey("old");
    // The limit goes before the next ASSERT, which could otherwise leave the test with the whole
    // process still under it.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);

    // Two sets and a deletion failed, yet there is one report for the whole spell of failure.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
    EXPECT_EQ(prefs->getInt("coins"), 2);
    EXPECT_EQ(prefs->getString("name"), "ace");

    EXPECT_FALSE(prefs->hasKey("old"));

    // Space again: the next write goes through and takes the changes that were left behind with it.
    prefs->setInt("level", 3);
    // The count stays at one because a recovery is not reported.
    EXPECT_EQ(reports.size(), 1u);

    // Full once more after that recovery: the new failure is reported again.
    limit.rlim_cur = static_cast<rlim_t>(fs::file_size(file.string() + "-wal"));
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The log grew during the recovery, so its size was measured again above. With the new limit
    // this commit has no room either.
    prefs->setInt("streak", 1);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);
    // The successful write in between ended the first spell of failure, so this one counts as new
    // and is reported.
    EXPECT_EQ(reports.size(), 2u);
    // With room again, this write replaces the waiting streak of 1, and the reopened store must
    // find 2.
    prefs->setInt("streak", 2);
    prefs.reset();
    auto reopened = Prefs::open(file);
    EXPECT_EQ(reopened->getInt("coins"), 2);
    EXPECT_EQ(reopened->getString("name"), "ace");
    EXPECT_EQ(reopened->getInt("level"), 3);
    EXPECT_EQ(reopened->getInt("streak"), 2);
    // The deletion made while the disk was full has to reach the file like the other changes, or
    // the old key would come back after a restart.
    EXPECT_FALSE(reopened->hasKey("old"));
}

TEST(PrefsFile, AFailedDeleteAllIsRetried) {
    std::vector<std::string> reports;  // outlives the store, which may report as it closes
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    auto prefs = Prefs::open(file);
    prefs->setErrorHandler([&](const std::string& message) { reports.push_back(message); });
    // These two are in the file before the limit, so the failed clear has something to leave
    // behind.
    prefs->setInt("a", 1);
    prefs->setInt("b", 2);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = static_cast<rlim_t>(fs::file_size(file.string() + "-wal"));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The clear and the new key both fail to reach the file, and their order matters when they are
    // made up for.
    prefs->deleteAll();
    prefs->setInt("c", 3);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(Prefs::open(file)->keys(), (std::vector<std::string>{"a", "b"}));  // the file is behind

    // This write carries the waiting changes with it. The clear has to go before c and d: left
    // out, a and b would return, and applied last, it would wipe the new keys too.
    prefs->setInt("d", 4);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(prefs->keys(), (std::vector<std::string>{"c", "d"}));
    // A second store confirms that the file has caught up, not just the memory of the first.
    EXPECT_EQ(Prefs::open(file)->keys(), (std::vector<std::string>{"c", "d"}));
}

// ---------------------------------------------------------------------------------------------------------------
// Files that are not a usable store: the store runs in memory, says why in one line, and leaves the file alone.

void expectFallsBackToMemory(const fs::path& file) {
    auto prefs = Prefs::open(file);
    // A reference into the store, good only while prefs lives.
    const std::string& error = prefs->openError();
    // Being unable to use the file is no failure to open: the caller still gets a working store
    // and learns the reason from openError().
    EXPECT_FALSE(prefs->persistent());
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(prefs->keys().empty());

    // Works as an in-memory store, and never reports a write error (there is no file to write).
    prefs->setErrorHandler([](const std::string& message) { ADD_FAILURE() << message; });
    // The handler set above turns a write report into a test failure, so each change and deletion
    // below has to pass without one.
    prefs->setInt("coins", 9);
    prefs->setFloat("volume", 0.25f);
    prefs->setString("name", "ace");
    EXPECT_EQ(prefs->getInt("coins"), 9);
    EXPECT_EQ(prefs->getFloat("volume"), 0.25f);
    EXPECT_EQ(prefs->getString("name"), "ace");
    prefs->deleteKey("coins");
    EXPECT_FALSE(prefs->hasKey("coins"));
    prefs->deleteAll();
    EXPECT_TRUE(prefs->keys().empty());
}

// The bytes have to be read before the call, because the store is opened in here and the file is
// compared with them afterwards.
void expectUntouched(const fs::path& file, const std::string& bytes) {
    expectFallsBackToMemory(file);
    // Compared inside EXPECT_TRUE so that a failure prints one sentence and not thousands of
    // binary bytes.
    EXPECT_TRUE(readBytes(file) == bytes) << "the file was changed";
    // Looking at a foreign file must not leave SQLite's side files next to it either.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

TEST(PrefsDamaged, GarbageBytes) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    const std::string bytes = randomBytes(10000, 1);
    writeBytes(file, bytes);
    expectUntouched(file, bytes);
    EXPECT_EQ(readBytes(file), bytes);
}

TEST(PrefsDamaged, ShortTextFile) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // Eleven bytes, shorter than a SQLite header, so there is not even a complete header to look
    // at.
    const std::string bytes = "coins=1250\n";
    writeBytes(file, bytes);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, SqliteHeaderThenGarbage) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // The length of 16 takes in the literal's closing NUL, which is part of SQLite's signature.
    // The file therefore looks like a database at first and is found out only by what follows.
    const std::string bytes = std::string("SQLite format 3", 16) + randomBytes(8192 - 16, 2);
    writeBytes(file, bytes);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, DamagedStorePages) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    {
        auto prefs = Prefs::open(file);
        // 500 values of 200 characters make 100,000 bytes, which spreads the data over many pages.
        for (int i = 0; i < 500; ++i) prefs->setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // All the data has to be in the main file. Pages still waiting in a log would be read from
    // there and hide the damage.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // checkpointed on close
    std::string bytes = readBytes(file);
    // Makes sure there are pages beyond the first, or the loop below would have little to damage.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Every seventh byte from offset 4096 is overwritten, so the header at the start stays valid
    // and the damage has to be found further in.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xa5);  // every page but the first
    writeBytes(file, bytes);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, AFolderInItsPlace) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    fs::create_directory(file);
    // With something inside, the folder can also show that its contents were left alone.
    writeBytes(file / "inside.txt", "keep me");
    expectFallsBackToMemory(file);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(readBytes(file / "inside.txt"), "keep me");
    // Still exactly one entry, so nothing was created inside the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(file), fs::directory_iterator()), 1);
}

TEST(PrefsDamaged, AFileWhereTheParentFolderShouldBe) {
    TempDir dir;
    // A plain file takes the folder's name, so the parent folder can be neither used nor created.
    writeBytes(dir / "data", "not a folder");
    expectFallsBackToMemory(dir.path() / "data" / Prefs::kFileName);
    EXPECT_EQ(readBytes(dir / "data"), "not a folder");
}

TEST(PrefsDamaged, UnrelatedSqliteSchema) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // A healthy database with tables of its own. The store must not add its table to it, even
    // though SQLite would allow that.
    makeSqliteFile(file,
                   "CREATE TABLE players(name TEXT, score INTEGER);"
                   "INSERT INTO players VALUES('ace', 10);");
    // Read after the SQL has run, since the content to be kept is whatever SQLite wrote.
    const std::string bytes = readBytes(file);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, PrefsTableOfTheWrongShape) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // The table has the right name but the columns name and value instead of key, kind and value,
    // so finding a table called prefs is not enough.
    makeSqliteFile(file,
                   "CREATE TABLE prefs(name TEXT PRIMARY KEY, value TEXT);"
                   "INSERT INTO prefs VALUES('coins', '10');");
    const std::string bytes = readBytes(file);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, PrefsViewInsteadOfATable) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // The view offers the same column names as the store's table, so only its being a view gives
    // it away. SQLite cannot insert into a plain view.
    makeSqliteFile(file, "CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS kind, 1 AS value;");
    const std::string bytes = readBytes(file);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, AnotherProgramsApplicationId) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // The table has the store's column names this time, which leaves the foreign application id as
    // the reason to decline the file.
    makeSqliteFile(file,
                   "PRAGMA application_id = 1234;"
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);");
    const std::string bytes = readBytes(file);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, StoreFromANewerVersion) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    { Prefs::open(file)->setInt("coins", 1); }
    // The file is a real store, made and closed above, and only its version number is raised. It
    // must be declined instead of being read by rules that may no longer fit.
    makeSqliteFile(file, "PRAGMA user_version = 99;");
    const std::string bytes = readBytes(file);
    expectUntouched(file, bytes);
}

TEST(PrefsDamaged, AnEmptyFileIsANewStore) {
    TempDir dir;
    const fs::path file = dir / Prefs::kFileName;
    // SQLite takes a file of zero bytes for a new, empty database. Unlike the other files in this
    // group it is accepted and written to.
    writeBytes(file, "");
    {
        auto prefs = Prefs::open(file);
        EXPECT_TRUE(prefs->persistent()) << prefs->openError();
        prefs->setInt("coins", 4);
    }
    EXPECT_EQ(Prefs::open(file)->getInt("coins"), 4);
}

// ---------------------------------------------------------------------------------------------------------------

TEST(PrefsCurrent, SetAndCleared) {
    // Nothing is current at the start, so a test that sets a store has to leave none behind.
    EXPECT_EQ(Prefs::current(), nullptr);
    auto prefs = Prefs::inMemory();
    // The pointer is passed on without ownership, and the test's unique_ptr still destroys the
    // store.
    Prefs::setCurrent(prefs.get());
    EXPECT_EQ(Prefs::current(), prefs.get());
    Prefs::current()->setInt("coins", 1);
    EXPECT_EQ(prefs->getInt("coins"), 1);
    prefs.reset();  // a destroyed store is not left as the current one
    EXPECT_EQ(Prefs::current(), nullptr);
    auto other = Prefs::inMemory();
    Prefs::setCurrent(other.get());
    // Null clears the current store while the store itself lives on.
    Prefs::setCurrent(nullptr);
    EXPECT_EQ(Prefs::current(), nullptr);
}

TEST(PrefsDefaultDirectory, UsesXdgDataHomeWhenSet) {
    EnvGuard xdg("XDG_DATA_HOME", "/tmp/xdg-data");
    // HOME is set as well, to show that XDG_DATA_HOME wins when both are there.
    EnvGuard home("HOME", "/home/player");
    EXPECT_EQ(Prefs::defaultDirectory(), fs::path("/tmp/xdg-data/ridgeshot"));
    EXPECT_EQ(Prefs::defaultDirectory() / Prefs::kFileName, fs::path("/tmp/xdg-data/ridgeshot/prefs.db"));
}

TEST(PrefsDefaultDirectory, FallsBackToHomeWhenUnset) {
    // Null removes the variable for this scope, whatever the environment of the test run holds.
    EnvGuard xdg("XDG_DATA_HOME", nullptr);
    EnvGuard home("HOME", "/home/player");
    EXPECT_EQ(Prefs::defaultDirectory(), fs::path("/home/player/.local/share/ridgeshot"));
}

TEST(PrefsDefaultDirectory, IgnoresAnEmptyOrRelativeXdgDataHome) {
    EnvGuard home("HOME", "/home/player");
    {
        // Set but empty counts as unset: the path must come from HOME.
        EnvGuard xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(Prefs::defaultDirectory(), fs::path("/home/player/.local/share/ridgeshot"));
    }
    {
        // A relative path would depend on the folder the game was started from, so HOME is used
        // for this one too.
        EnvGuard xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(Prefs::defaultDirectory(), fs::path("/home/player/.local/share/ridgeshot"));
    }
}

TEST(PrefsDefaultDirectory, EnvironmentIsRestored) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied now, because the guard below changes the variable and the pointer may not survive
    // that.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    { EnvGuard xdg("XDG_DATA_HOME", "/elsewhere"); }
    const char* after = std::getenv("XDG_DATA_HOME");
    // Checks both directions: a variable that was unset must be unset again, and one that was set
    // must still exist, with its old text compared below.
    EXPECT_EQ(saved.has_value(), after != nullptr);
    if (saved && after) {
        EXPECT_EQ(*saved, after);
    }
}

}  // namespace
