// The reminder schedule: kept in the data folder across runs, replaced whole through a temporary file, read as
// empty when the file is no schedule, delivered when due.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Notifications.h"
#include "tests/prefs/Unprivileged.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Hours count from midnight UTC on 1 January 2027, so at(24) is the start of 2 January.
WallTime at(int hoursFromStart) { return WallTime(sys_days(year(2027) / 1 / 1)) + hours(hoursFromStart); }

Reminder reminder(int32_t id, int hoursFromStart, std::string message = "Come back") {
    Reminder r;
    r.id = id;
    r.fireAt = at(hoursFromStart);
    r.title = "Ridgeshot";
    // The leading space is part of the message and has to survive saving and reading, which is why
    // the test below expects " replaced".
    r.message = " " + message;
    r.ticker = "Ticker";
    r.data = "General";
    r.sound = true;
    return r;
}

class ReminderSchedule : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::clearCaptured();
        folder = fs::temp_directory_path() / ("ridgeshot-reminders-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // A test that takes away write permission may stop before giving it back, and then the
        // folder's contents could not be removed.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    void writeScheduleFile(const std::string& text) { std::ofstream(folder / Notifications::kFileName) << text; }

    fs::path folder;
};

TEST_F(ReminderSchedule, ALaterRunReadsTheScheduleWithEveryParameter) {
    {
        // The block ends this object before another one reads the folder, as a later run would.
        FileNotifications first(folder);
        first.schedule(reminder(7, 24, "Line one\nline \"two\""));
        first.schedule(reminder(9, 48));
        // The same id replaces the earlier reminder and goes to the end of the list. The order is
        // then 9, 7, so reminder 7 is found at index 1.
        first.schedule(reminder(7, 72, "replaced"));
        EXPECT_TRUE(first.saveError().empty());
    }
    EXPECT_FALSE(fs::exists(folder / "notifications.json.tmp"));
    FileNotifications second(folder);
    ASSERT_EQ(second.scheduled().size(), 2u);
    const Reminder& r = second.scheduled()[1];
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.fireAt, at(72));
    EXPECT_EQ(r.message, " replaced");
    EXPECT_EQ(r.title, "Ridgeshot");
    EXPECT_EQ(r.ticker, "Ticker");
    EXPECT_EQ(r.data, "General");
    EXPECT_TRUE(r.sound);
    second.cancelAll();
    // A new object sees only what is in the file, so this shows that cancelling was saved and did
    // not just empty the list in memory.
    EXPECT_TRUE(FileNotifications(folder).scheduled().empty());
}

TEST_F(ReminderSchedule, AFileThatIsNoScheduleReadsAsEmptyAndIsReplacedByTheNextSave) {
    // Some of these are valid JSON and still no schedule: an array at the top, an id that is text,
    // and an id of 99999999999, past the int32_t limit of 2147483647. The last text is one byte
    // longer than the largest file accepted.
    const std::string cases[] = {
        "",
        "{\"reminders\": [{\"id\": 1, \"fireAtMicros\"",  // cut short
        "garbage \x01\x02",
        "[1, 2, 3]",
        "{\"reminders\": [{\"id\": \"one\", \"fireAtMicros\": 0, \"title\": \"\", \"message\": \"\"}]}",
        "{\"reminders\": [{\"id\": 99999999999, \"fireAtMicros\": 0, \"title\": \"\", \"message\": \"\"}]}",
        std::string(Notifications::kMaxFileBytes + 1, ' '),
    };
    for (const std::string& text : cases) {
        // Cut to 40 characters so that the oversized text does not flood a failure message.
        SCOPED_TRACE(text.substr(0, 40));
        writeScheduleFile(text);
        FileNotifications schedule(folder);
        EXPECT_TRUE(schedule.scheduled().empty());
        schedule.schedule(reminder(3, 24));
        // Read by a new object, which shows that the bad file was replaced by one that can be
        // read.
        EXPECT_EQ(FileNotifications(folder).scheduled().size(), 1u);
    }
}

TEST_F(ReminderSchedule, AReadOnlyFolderKeepsTheScheduleInMemoryAndSaysSo) {
    // The folder can still be listed and entered, but no file can be created in it, so the save
    // has to fail.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into read-only folders: the check runs as an unprivileged user.
    const std::string failures = prefstest::runUnprivileged(folder, [&](prefstest::Checks& c) {
        FileNotifications schedule(folder);
        schedule.schedule(reminder(1, 24));
        // These checks go through c, and those that fail come back as text, so the comparison with
        // "" after the call is what fails the test.
        c.expect(schedule.scheduled().size() == 1u, "the reminder is kept in memory");
        c.expect(!schedule.saveError().empty(), "the failed save is reported");
        c.expect(!fs::exists(folder / "notifications.json"), "nothing was written");
        // SetUp cleared the captured lines, so a message from an earlier test cannot satisfy this
        // check.
        const auto lines = Log::captured();
        c.expect(std::ranges::any_of(lines, [](const std::string& l) { return l.find("reminders not saved") != l.npos; }),
                 "the log says the reminders were not saved");
    });
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(failures, "");
}

TEST_F(ReminderSchedule, AFileInTheScheduleFilesPlaceIsReportedAndTheRunGoesOn) {
    // A file cannot be renamed over a folder, so the save fails at its last step even though the
    // folder around it is writable.
    fs::create_directories(folder / "notifications.json");  // a folder where the file should be
    FileNotifications schedule(folder);
    schedule.schedule(reminder(1, 24));
    EXPECT_EQ(schedule.scheduled().size(), 1u);
    EXPECT_FALSE(schedule.saveError().empty());
}

TEST_F(ReminderSchedule, DueRemindersAreDeliveredOldestFirstOnceAndDropped) {
    FileNotifications schedule(folder);
    // Scheduled out of order on purpose, so that the order of delivery can only come from the due
    // times.
    schedule.schedule(reminder(1, 48));
    schedule.schedule(reminder(2, 24));
    schedule.schedule(reminder(3, 72));
    std::vector<int32_t> shown;
    schedule.setDeliverer([&](const Reminder& r) { shown.push_back(r.id); });
    EXPECT_EQ(schedule.deliverDue(at(23)), 0);
    // Reminder 1 is due at exactly this hour and counts, so the limit is inclusive. Reminder 2,
    // due at 24, is shown before it, and the same call again finds nothing because both were
    // dropped.
    EXPECT_EQ(schedule.deliverDue(at(48)), 2);
    EXPECT_EQ(schedule.deliverDue(at(48)), 0);
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 1}));
    // New objects read the file, so the delivered reminders are gone from there too and a later
    // run does not show them again.
    ASSERT_EQ(FileNotifications(folder).scheduled().size(), 1u);
    EXPECT_EQ(FileNotifications(folder).scheduled()[0].id, 3);
}

}  // namespace
}  // namespace engine::platform
