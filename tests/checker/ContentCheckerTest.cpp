// The content checker on a fixture made of one fault of each kind, on the game's own content, and as the
// program authors run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "tools/checker/ContentChecker.h"

namespace {

// Checks a content folder and returns each problem as its printed line, in the order the checker
// found them. Callers compare whole lists, so a changed order, a reworded message or an extra
// finding fails a test just as a missing one does.
std::vector<std::string> reportOf(const std::filesystem::path& dir) {
    engine::Log::setQuiet(true);
    std::vector<std::string> lines;
    for (const auto& problem : checker::checkContent(dir)) {
        lines.push_back(checker::describe(problem));
    }
    return lines;
}

// The macro has to expand to a string literal, since it is joined to the text beside it at compile
// time.
const std::string kFixtures = RIDGESHOT_FIXTURES_DIR "/checker";

TEST(ContentChecker, ReportsEachFaultWithItsFileAndObjectPath) {
    // Level numbers are read after the five letters of "Level": "Level1_b" therefore yields 1 and
    // clashes with "Level1", while "Lvl" is too short to have a sixth character. The highest level
    // is 5, so lists with 3 and 2 entries fall short. Findings inside the scene come first,
    // followed by references and files that could not be resolved.
    const std::vector<std::string> expected = {
        "Career: Groups/Level1_b: career level 1 repeats Groups/Level1",
        "Career: Groups/Lvl: career group name carries no level number from its sixth character on",
        "Career: Groups/Level4: career group has a target of 0 (no squad-AI enemy or gunship spawner) and no "
        "finish volume: it can never be completed",
        "Career: Levels: Levelshandler.CameraRotationValuesList has 3 entries but the scene's groups go up to "
        "level 5",
        "Career: HUD: UIcontrol.LevelRewardvalues has 2 entries but the scene's groups go up to level 5",
        "Career: Loading: loading screen authored active: it covers the scene from the start",
        "Career: Dummy: tagged \"Player\" but not the player: only the player carries that tag",
        kFixtures + "/scenes/DanglingReference.json: Levels: Levelshandler.FreeWorld: no object at path "
                    "\"Nowhere/Group\"",
        kFixtures + "/scenes/MissingPrefab.json: NoSuchPrefab: prefab: unknown prefab \"NoSuchPrefab\"",
        kFixtures + "/scenes/Gone.json: file not found",
        kFixtures + "/prefabs/Lookout.json: Lookout: InitCamController.TargetObj: no object at path \"Post/Lamp\" "
                    "in the prefab",
    };
    EXPECT_EQ(reportOf(kFixtures), expected);
}

// The parts of the content rules that read other classes of the level by name, on a scene written for them.
TEST(ContentChecker, ExplosionsAuthoredActiveAndPickUpsWithoutAPlayerAreReported) {
    // The registry is asked about types below, before the checker has run, so the types have to be
    // registered here.
    engine::registerEngineTypes();
    game::registerGameTypes();
    for (const char* type : {"Checkexplosion", "CollectObject"}) {
        if (engine::Registry::instance().find(type) == nullptr) {
            // Skipping leaves the test function at once, before a temporary folder is made, so
            // there is nothing to tidy up.
            GTEST_SKIP() << type << " is not part of this build yet";
        }
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ridgeshot-checker-blasts";
    // Clears what an interrupted run may have left, since a stray scene or prefab would add lines
    // to the report.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before the checker reads it.
    std::ofstream(dir / "build.json") << R"({"scenes": ["Blasts"]})";
    // Two explosions differ only in their active flag, and just the active one is a fault. The
    // pick-up is reported because none of the scene's objects is a player.
    std::ofstream(dir / "scenes" / "Blasts.json") << R"({"name": "Blasts", "objects": [
        {"name": "Barrel", "children": [
            {"name": "Blast", "components": [{"type": "Checkexplosion"}]},
            {"name": "Spent", "active": false, "components": [{"type": "Checkexplosion"}]}]},
        {"name": "Kit", "components": [{"type": "CollectObject"}]}]})";
    const std::vector<std::string> expected = {
        "Blasts: Barrel/Blast: explosion authored active: every activation is an explosion",
        "Blasts: Kit: pick-up with no player in the scene to find",
    };
    // An expectation does not end the test when it fails, so the folder is removed either way.
    EXPECT_EQ(reportOf(dir), expected);
    std::filesystem::remove_all(dir);
}

TEST(ContentChecker, GunshipsWithoutWaypointsAreReportedInScenesAndPrefabs) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ridgeshot-checker-gunships";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Sky"]})";
    // "Patrolling" has a container with two points and passes. "Bare" names no container and
    // "Emptied" names one without children; both count as having no way-points and share one
    // message.
    std::ofstream(dir / "scenes" / "Sky.json") << R"({"name": "Sky", "objects": [
        {"name": "Patrolling", "components": [{"type": "Choppergun", "fields": {"Movepointscontainer": "Patrolling/Points"}}],
         "children": [{"name": "Points", "children": [{"name": "P1"}, {"name": "P2"}]}]},
        {"name": "Bare", "components": [{"type": "Choppergun"}]},
        {"name": "Emptied", "components": [{"type": "Choppergun", "fields": {"Movepointscontainer": "Emptied/Points"}}],
         "children": [{"name": "Points"}]}]})";
    // No scene uses this prefab, yet it is reported: files in the prefabs folder are checked on
    // their own, and the line begins with the file name where a scene's line begins with the scene
    // name.
    std::ofstream(dir / "prefabs" / "Hoverer.json") << R"({"name": "Hoverer", "children": [
        {"name": "Airframe", "components": [{"type": "Choppergun"}]}]})";
    const std::string rule =
        "gunship without way-points (Choppergun.Movepointscontainer missing or empty): it hovers where it is sent";
    const std::vector<std::string> expected = {"Sky: Bare: " + rule, "Sky: Emptied: " + rule,
                                               "Hoverer.json: Hoverer/Airframe: " + rule};
    EXPECT_EQ(reportOf(dir), expected);
    std::filesystem::remove_all(dir);
}

// Team battle and the free world: groups too small for the largest side a record asks for, a pool smaller than the
// free world's largest draw, and a record table short of the team levels.
TEST(ContentChecker, ShortTeamGroupsPoolsAndRecordsAreReported) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ridgeshot-checker-team";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "tables");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Yard"]})";
    // Builds the inside of a JSON array: `count` spawner objects named from 1 and parted by
    // commas, the comma being left out while the text is still empty. A call with "E", 2 and false
    // yields E1 and E2, both on the enemy team.
    const auto spawners = [](const char* name, int count, bool allies) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += std::string(out.empty() ? "" : ", ") + R"({"name": ")" + name + std::to_string(i + 1) +
                   R"(", "components": [{"type": "CreateAIplayer", "fields": {"_Currentplayerteamtype": ")" +
                   (allies ? "PlayerTeam" : "AIplayerTeam") + R"("}}]})";
        }
        return out;
    };
    // The pool is one spawner short of 20. "Full" meets a side of 6 exactly, with 6 enemies and 5
    // allies, and must stay out of the report; "Short" has 4 enemies and is reported. The groups
    // are inactive here and are counted all the same.
    std::ofstream(dir / "scenes" / "Yard.json")
        << R"({"name": "Yard", "objects": [
        {"name": "Levels", "components": [{"type": "Levelshandler", "fields": {"FreeWorld": "Levels/Pool"}}],
         "children": [{"name": "Pool", "active": false, "children": [)" << spawners("S", 19, false) << R"(]}]},
        {"name": "Team", "components": [{"type": "Teammodehandler", "fields": {"Allteammodelevels": ["Team/Full", "Team/Short"]}}],
         "children": [
            {"name": "Full", "active": false, "children": [)" << spawners("E", 6, false) << ", " << spawners("A", 5, true) << R"(]},
            {"name": "Short", "active": false, "children": [)" << spawners("E", 4, false) << ", " << spawners("A", 5, true) << R"(]}]}]})";
    // Does two jobs: the first record sets the largest side at 6, the figure the groups are
    // measured against, and a table of three records is too short where 25 are expected.
    std::ofstream(dir / "tables" / "TeamLevels.json") << R"({"levels": [{"Maxnumberofplayers": 6}, {}, {}]})";
    const std::vector<std::string> expected = {
        "Yard: Levels/Pool: free-world pool has 19 spawners but the free world may ask for 20 enemies",
        "Yard: Team: team level records: " + (dir / "tables" / "TeamLevels.json").string() +
            ": levels: expected 25 records, got 3",
        "Yard: Team/Short: team group has 4 enemy and 5 allied spawners; a side of 6 needs 6 and 5",
    };
    EXPECT_EQ(reportOf(dir), expected);
    std::filesystem::remove_all(dir);
}

TEST(ContentChecker, TheGamesContentIsClean) {
    const std::vector<std::string> report = reportOf(RIDGESHOT_CONTENT_DIR);
    std::string all;
    for (const auto& line : report) {
        // Gathers the report into one text, so that a failure prints each problem and not just
        // that there were some.
        all += line + "\n";
    }
    EXPECT_TRUE(report.empty()) << all;
}

TEST(ContentChecker, TheProgramExitsWithOneOnProblemsAndTwoWithoutContent) {
    const std::string program = RIDGESHOT_CHECKER;
    // `std::system` returns a wait status and not the exit code: on Linux an exit with 1 arrives
    // as 256. The macros unpack it, and -1 stands for a program that did not exit normally, which
    // matches neither expected code.
    const auto exitCode = [](const std::string& command) {
        const int status = std::system((command + " > /dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(exitCode(program + " " + kFixtures), 1);
    // A folder that is not a content root gets its own code, so a script can tell "nothing to
    // check" from "problems found".
    EXPECT_EQ(exitCode(program + " " + RIDGESHOT_FIXTURES_DIR "/checker/scenes"), 2);
}

}  // namespace
