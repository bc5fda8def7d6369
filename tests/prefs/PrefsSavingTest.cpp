// Changes that could not be saved at once, and stores that cannot be written at all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "PrefsFiles.h"
#include "Unprivileged.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsRetry.h"

namespace fs = std::filesystem;
using engine::Prefs;
using prefstest::Checks;
using prefstest::FileSizeLimit;
using prefstest::TempDir;
using prefstest::readBytes;

namespace {

// The log has to exist, since file_size throws on a missing file. It is called while the store is
// open, after its first saves.
std::uintmax_t walSize(const fs::path& file) { return fs::file_size(file.string() + "-wal"); }

// A store with coins 1 and name "rookie" saved, then held so that no write reaches the file.
struct Blocked {
    std::vector<std::string> reports;  // outlives the store, which reports as it closes
    TempDir dir;
    fs::path file = dir / Prefs::kFileName;
    // Members are destroyed in reverse order: the limit is lifted first, then the store closes
    // with room to write, and only then does the folder go. Reordering them would change what a
    // test sees at its end.
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<FileSizeLimit> limit;

    Blocked() {
        prefs = Prefs::open(file);
        // Capturing this is sound because the object cannot be copied or moved: its TempDir member
        // forbids both.
        prefs->setErrorHandler([this](const std::string& message) { reports.push_back(message); });
        prefs->setInt("coins", 1);
        prefs->setString("name", "rookie");
        // The limit comes last, at the log's present size. The two saves above still fit, and the
        // next commit, which has to append, fails.
        limit = std::make_unique<FileSizeLimit>(walSize(file));
    }
};

TEST(PrefsPending, WaitingChangesAreSavedWhenTheStoreCloses) {
    Blocked b;
    b.prefs->setInt("coins", 250);
    b.prefs->setString("name", "ace");
    // Two changes failed but only the first is reported; the second joins the ones already
    // waiting.
    ASSERT_EQ(b.reports.size(), 1u);
    EXPECT_EQ(b.prefs->unsavedKeys(), (std::vector<std::string>{"coins", "name"}));

    b.limit->lift();  // the disk has room again, but the game writes nothing more before it quits
    // Closing makes one more attempt. It succeeds here, so no second report follows and the
    // reopened file holds both new values.
    b.prefs.reset();
    EXPECT_EQ(b.reports.size(), 1u) << b.reports.back();
    const auto reopened = Prefs::open(b.file);
    EXPECT_EQ(reopened->getInt("coins"), 250);
    EXPECT_EQ(reopened->getString("name"), "ace");
}

TEST(PrefsPending, TheQuitMessageNamesEveryKeyNotSaved) {
    struct Case {
        const char* label;
        void (*change)(Prefs&);
        const char* lost;
    };
    // A deletion waits like any other change and is named by its key. After a clear, keys set
    // later are named one by one and a phrase stands for the rest: clearing and then setting level
    // gives "level" and the deletion of every other key.
    const Case cases[] = {
        {"two keys", [](Prefs& p) { p.setInt("coins", 250); p.setString("name", "ace"); }, R"("coins", "name")"},
        {"a deletion", [](Prefs& p) { p.deleteKey("coins"); }, R"("coins")"},
        {"a clear, then a key", [](Prefs& p) { p.deleteAll(); p.setInt("level", 3); },
         R"("level" and the deletion of every other key)"},
        {"a clear alone", [](Prefs& p) { p.deleteAll(); }, "the deletion of every key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Blocked b;
        c.change(*b.prefs);
        b.prefs.reset();  // still no room when the game quits
        // The first report comes from the change that failed, the second from the close that could
        // not save it either.
        ASSERT_EQ(b.reports.size(), 2u);
        EXPECT_EQ(b.reports[1], "prefs: not saved to '" + b.file.string() +
                                    "' (disk I/O error), and lost on quitting: " + c.lost);
        // The limit holds for the whole process, so it is lifted before a second store opens the
        // same file.
        b.limit->lift();
        EXPECT_EQ(Prefs::open(b.file)->getInt("coins"), 1);  // the file kept what it had
    }
}

TEST(PrefsPending, ARetryTimerSavesWhileTheGamePlays) {
    Blocked b;
    // Declared after the store, so the world goes first and the retry system does not outlive the
    // pointer it was given.
    engine::World world;
    // The timeline with a period of 5 seconds: the first frame retries and fails, 4.0 seconds
    // later nothing is due yet and the file still says 1, and at 5.1 seconds the second retry has
    // saved 250.
    world.addSystem<engine::PrefsRetry>(b.prefs.get(), 5.0);
    b.prefs->setInt("coins", 250);
    world.stepFrames(1);  // the first retry, while the disk is still full
    b.limit->lift();
    world.stepSeconds(4.0f);
    EXPECT_EQ(Prefs::open(b.file)->getInt("coins"), 1);
    world.stepSeconds(1.1f);
    EXPECT_EQ(Prefs::open(b.file)->getInt("coins"), 250);
    EXPECT_TRUE(b.prefs->unsavedKeys().empty());
    EXPECT_TRUE(b.prefs->retryPending());
}

// ---------------------------------------------------------------------------------------------------------------
// Stores this user cannot write, or cannot read. The checks run as an unprivileged user (see Unprivileged.h).

// A store file holding coins 1 and level 4, closed cleanly, inside `folder`.
fs::path savedStore(const fs::path& folder) {
    // Some callers pass a folder that already exists, which is not an error here.
    fs::create_directories(folder);
    const fs::path file = folder / Prefs::kFileName;
    auto prefs = Prefs::open(file);
    prefs->setInt("coins", 1);
    prefs->setInt("level", 4);
    return file;
}

// What a store opened read-only must do: show the progress, play on in memory, say so, and leave the files alone.
void expectReadOnly(Checks& check, const fs::path& file, const std::string& why) {
    // Taken before the store opens and compared after it has closed, so that a write made while
    // closing would be noticed too.
    const std::string bytes = readBytes(file);
    // Declared outside the inner block because the quit message arrives while the store is being
    // destroyed.
    std::vector<std::string> reports;
    {
        auto prefs = Prefs::open(file);
        prefs->setErrorHandler([&reports](const std::string& message) { reports.push_back(message); });
        check.expect(prefs->readOnly(), "opened read-only");
        check.expect(!prefs->persistent(), "not persistent");
        check.expect(prefs->openError() == "prefs: '" + file.string() + "' is read-only (" + why +
                                               "): the saved progress is shown and played, but changes are kept "
                                               "in memory for this session only",
                     "open message: " + prefs->openError());
        check.expect(prefs->getInt("coins") == 1 && prefs->getInt("level") == 4, "the saved progress is read");
        prefs->setInt("coins", 9);
        prefs->deleteKey("level");
        check.expect(prefs->getInt("coins") == 9 && !prefs->hasKey("level"), "changes are kept in memory");
        // Changes to a read-only store are no write errors. They are reported once, at the close,
        // where the deleted level is listed beside the changed coins.
        check.expect(reports.empty(), "no write error while playing");
    }
    check.expect(reports.size() == 1 && reports[0] == "prefs: not saved to '" + file.string() + "' (" + why +
                                                          "), and lost on quitting: \"coins\", \"level\"",
                 "quit message: " + (reports.empty() ? std::string("none") : reports.back()));
    check.expect(readBytes(file) == bytes, "the file is unchanged");
    // SQLite keeps its log, shared memory and rollback journal beside the database under these
    // suffixes.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        check.expect(!fs::exists(file.string() + suffix), std::string("no ") + suffix + " file left");
    }
}

TEST(PrefsUnwritable, AReadOnlyFileIsReadAndPlayedInMemory) {
    TempDir dir;
    const fs::path file = savedStore(dir.path());
    // Only the file loses its write permission and the folder keeps its own, so the message has to
    // blame the file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(prefstest::runUnprivileged(dir.path(), [&](Checks& c) { expectReadOnly(c, file, "the file is read-only"); }),
              "");
}

TEST(PrefsUnwritable, AReadOnlyFolderIsReadAndPlayedInMemory) {
    TempDir dir;
    const fs::path file = savedStore(dir.path() / "data");
    // The execute bit stays because without it nothing inside the folder could be opened. What is
    // missing is the right to create files, which a write-ahead log needs.
    fs::permissions(dir.path() / "data", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(
        prefstest::runUnprivileged(dir.path(), [&](Checks& c) { expectReadOnly(c, file, "its folder is read-only"); }),
        "");
}

// A game killed while it played leaves its latest saves in the write-ahead log; a read-only store still sees them.
TEST(PrefsUnwritable, AReadOnlyStoreReadsTheLogAKilledGameLeft) {
    TempDir dir;
    const fs::path file = savedStore(dir.path() / "data");
    // The child stands in for the killed game. Leaving through _exit runs no destructors, so the
    // store is not closed and the child does not delete the folder that the parent still uses.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto prefs = Prefs::open(file);
        prefs->setInt("coins", 77);
        _exit(0);  // no close: the change is only in the log
    }
    int status = 0;
    // Waiting here makes sure the child's save is complete before the log is looked for and the
    // permissions change.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(prefstest::runUnprivileged(dir.path(),
                                         [&](Checks& c) {
                                             auto prefs = Prefs::open(file);
                                             c.expect(prefs->readOnly(), "read-only: " + prefs->openError());
                                             // 77 exists only in the log and level 4 comes from
                                             // the earlier clean close, so both sources have to be
                                             // read together.
                                             c.expect(prefs->getInt("coins") == 77, "the logged save is read");
                                             c.expect(prefs->getInt("level") == 4, "the older save is read");
                                         }),
              "");
}

TEST(PrefsUnwritable, AnUnreadableFileFallsBackToMemoryAndIsLeftAlone) {
    TempDir dir;
    const fs::path file = savedStore(dir.path());
    const std::string bytes = readBytes(file);
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(prefstest::runUnprivileged(dir.path(),
                                         [&](Checks& c) {
                                             auto prefs = Prefs::open(file);
                                             // Both answers are false: the store is neither saved
                                             // to a file nor a read-only view of one, but purely
                                             // in memory.
                                             c.expect(!prefs->persistent() && !prefs->readOnly(), "in memory");
                                             c.expect(prefs->openError().find(file.string()) != std::string::npos,
                                                      "the message names the file: " + prefs->openError());
                                             c.expect(prefs->keys().empty(), "nothing read");
                                             prefs->setInt("coins", 3);
                                             c.expect(prefs->getInt("coins") == 3, "plays in memory");
                                         }),
              "");
    // Without any permission the test itself might not be able to read the file, so access is
    // given back before the bytes are compared.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(file), bytes);
}

}  // namespace
