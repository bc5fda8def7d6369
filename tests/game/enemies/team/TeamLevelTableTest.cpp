// The table of the 25 team battle levels: the shipped table reads whole, and a bad table says where it is bad.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/enemies/team/Teamodedetails.h"

namespace game {
namespace {

// Feeds teamlevels::read the shipped table and small JSON files built on the spot, and checks both
// the records and the error text that come back. recordsJson repeats one record under "levels",
// write puts the text in the fixture's temporary file, and that path goes straight into read. A
// good table leaves the error empty; a bad one yields no records and an error that names the
// place.
std::string recordsJson(int count, const std::string& record = "{}") {
    std::string out = "{\"levels\": [";
    for (int i = 0; i < count; ++i) {
        out += (i ? ", " : "") + record;
    }
    return out + "]}";
}

class TeamLevelTable : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before read opens the path. Opening truncates, so each case in a loop replaces the one
        // before.
        std::ofstream(file_) << text;
        return file_;
    }
    void TearDown() override { std::filesystem::remove(file_); }

    // The test's own name is part of the file name, so tests run side by side do not overwrite
    // each other's file.
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  ("team-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
};

TEST_F(TeamLevelTable, TheShippedTableHoldsTwentyFivePlayableLevels) {
    std::string error;
    const auto table = teamlevels::read(std::filesystem::path(RIDGESHOT_CONTENT_DIR) / teamlevels::kTableFile, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(table.size(), 25u);
    for (const Teamodedetails& level : table) {
        EXPECT_GT(level.Timervalue, 0);
        // The handler clamps a side to between 3 and 6, so a record outside that range would not
        // be played as written.
        EXPECT_GE(level.Maxnumberofplayers, 3);
        EXPECT_LE(level.Maxnumberofplayers, 6);
        EXPECT_GT(level.AIplayerteamHealthvalue, 0);
        EXPECT_GT(level.Damagevaluetoplayer, 0.0f);
    }
}

TEST_F(TeamLevelTable, MissingFieldsKeepTheRecordsDefaults) {
    std::string error;
    // All 25 records are alike, so element 7 stands for any of them. The whole number 2 is
    // accepted for a float field.
    const auto table = teamlevels::read(write(recordsJson(25, R"({"Teamtarget": 0, "Damagevaluetoplayer": 2})")), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(table.size(), 25u);
    EXPECT_EQ(table[7].Teamtarget, 0);
    EXPECT_FLOAT_EQ(table[7].Damagevaluetoplayer, 2.0f);
    EXPECT_EQ(table[7].Timervalue, 120);
    EXPECT_EQ(table[7].PlayerteamHealthvalue, 100);
}

TEST_F(TeamLevelTable, ABadTableIsRefusedWithWhereItIsBad) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // A bad record is repeated 25 times so that the count is right and only the record is at
    // fault; the error names the first, levels[0]. 4294967296 is 2 to the power 32, which would
    // turn into 0 if cut to 32 bits.
    const Case cases[] = {
        {"not JSON", "{\"levels\": [", "not valid JSON"},
        {"no levels", "{\"level\": []}", "levels: expected an array of records"},
        {"a list at the top", "[]", "levels: expected an array of records"},
        {"too few", recordsJson(24), "expected 25 records, got 24"},
        {"too many", recordsJson(26), "expected 25 records, got 26"},
        {"a record that is not an object", recordsJson(25, "3"), "levels[0]: expected an object"},
        {"a word for a number", recordsJson(25, R"({"Timervalue": "long"})"), "levels[0].Timervalue: expected an integer"},
        {"a fraction for an integer", recordsJson(25, R"({"Teamtarget": 2.5})"), "levels[0].Teamtarget: expected an integer"},
        {"past 32 bits", recordsJson(25, R"({"Maxnumberofplayers": 4294967296})"), "Maxnumberofplayers: expected an integer"},
        {"a word for the damage", recordsJson(25, R"({"Damagevaluetoplayer": true})"), "Damagevaluetoplayer: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto table = teamlevels::read(write(c.text), error);
        EXPECT_TRUE(table.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(file_.string()), std::string::npos) << "names the file: " << error;
    }
    std::string error;
    EXPECT_TRUE(teamlevels::read(file_.parent_path() / "no-such-team-table.json", error).empty());
    EXPECT_NE(error.find("file not found"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
