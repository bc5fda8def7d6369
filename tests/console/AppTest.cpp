// End to end: the `ridgeshot` executable run as a process, with its scripts, exit codes and saved progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string kYard = RIDGESHOT_FIXTURES_DIR "/console/scenes/Yard.json";
const std::string kDemo = RIDGESHOT_CONTENT_DIR "/scripts/demo.txt";
const std::string kButtons = RIDGESHOT_FIXTURES_DIR "/console/scenes/Buttons.json";

using Outcome = testsupport::GameRun;
using testsupport::readFile;
using testsupport::writeFile;

// The error stream without the log's information lines (the launch scene's advert manager says hello).
std::string withoutInfo(const std::string& err) {
    std::string out;
    size_t start = 0;
    while (start < err.size()) {
        const size_t end = err.find('\n', start);
        // `stop` lies just past the newline, so kept lines keep theirs and an exact comparison
        // includes it. A last line without a newline runs to the end of the text, which also ends
        // the loop.
        const size_t stop = end == std::string::npos ? err.size() : end + 1;
        // Only the first four characters decide. `compare` stops at the end of the text, so a
        // shorter last line simply counts as different and is kept.
        if (err.compare(start, 4, "[I] ") != 0) {
            out += err.substr(start, stop - start);
        }
        start = stop;
    }
    return out;
}

// Gives each test a temporary folder of its own for scripts and saved data, because the framework
// builds a new fixture object per test. Runs within one test share that folder, which is what lets
// a second run find the progress of the first.
class GameProcess : public ::testing::Test {
protected:
    // Only names the folder and does not create it; a test that needs something inside beforehand
    // makes it itself.
    fs::path dataDir() const { return dir_.path() / "data"; }

    // Writes the text and returns the file's path. A second call with the default name overwrites
    // the first script, so a test that needs its path in an error message keeps the returned
    // value.
    fs::path script(const std::string& text, const char* name = "script.txt") const {
        writeFile(dir_.path() / name, text);
        return dir_.path() / name;
    }

    /// Runs the game with `args` (and `input` on standard input); the exit code and both outputs.
    Outcome game(std::vector<std::string> args, const std::string& input = "") const {
        return testsupport::runGame(dir_.path(), std::move(args), input);
    }

    /// A headless scripted run with the temporary data folder.
    Outcome scripted(const std::string& text) const {
        return game({"--headless", "--data-dir", dataDir().string(), "--script", script(text).string()});
    }

private:
    testsupport::TempFolder dir_{"ridgeshot-console"};
};

TEST_F(GameProcess, AScriptDrivesASceneFromAFile) {
    // The script moves the player and then reads the camera below it: (4, 1.5, -2) is the new
    // player position plus the camera's height, so the position field is in world space. Values
    // and paths that contain spaces are quoted to stay one word.
    const Outcome run = scripted(
        "# the yard scene from the fixtures\n"
        "load " + kYard + "\n"
        "step 0.5\n"
        "get Player:Transform.position\n"
        "set Player:Transform.position \"(4, 0, -2)\"\n"
        "get \"Player/Main Camera:Transform.position\"\n"
        "set Gate:GameObject.activeSelf true\n"
        "active Gate\n"
        "get Gate:GameObject.layer\n"
        "static set Time.timeScale 0.5\n"
        "static get Time.timeScale\n"
        "frames 6\n"
        "expect time ~= 0.583333\n"
        "prefs set string rank \"Sergeant First Class\"\n"
        "prefs get rank\n"
        "find \"Main Camera\"\n");
    EXPECT_EQ(run.code, 0) << run.err;
    // Compared as a whole, which also shows that the set, step and expect lines print nothing when
    // they succeed. The time adds up from 38 frames: 32 at 1/60 s make 0.5333, and the 6 after the
    // scale was halved add 1/120 s each, 0.05 in total.
    EXPECT_EQ(run.out,
              "Player:Transform.position = (1, 0, 2)\n"
              "Player/Main Camera:Transform.position = (4, 1.5, -2)\n"
              "active Gate = true\n"
              "Gate:GameObject.layer = 3\n"
              "static Time.timeScale = 0.5\n"
              "prefs rank = string \"Sergeant First Class\"\n"
              "Player/Main Camera\n"
              // the yard's three objects and the seven of the launch scene's advert manager (its toast and its
              // launch overlay), kept across loads
              "ran 38 frames, 0.5833334 s of game time, scene Yard, 157 objects\n");
}

TEST_F(GameProcess, APointerPressesANamedButtonOfASceneFile) {
    // The button's click sets the slider through its persistent call, with the argument "7".
    const Outcome run = scripted(
        "load " + kButtons + "\n"
        "get Canvas/Volume:Slider.value\n"
        "pointer click Canvas/Louder\n"
        "get Canvas/Volume:Slider.value\n"
        "expect Canvas/Volume:Slider.value == 7\n");
    EXPECT_EQ(run.code, 0) << run.err;
    // Cuts the output before the closing summary, whose counts do not matter to this test.
    EXPECT_EQ(run.out.substr(0, run.out.find("ran ")),
              "Canvas/Volume:Slider.value = 2\n"
              "Canvas/Volume:Slider.value = 7\n");

    // An element under another gets nothing, and the line says what covers it.
    const fs::path covered = script("load " + kButtons + "\npointer click Canvas/Cover/Hidden\n", "covered.txt");
    const Outcome blocked = game({"--headless", "--data-dir", dataDir().string(), "--script", covered.string()});
    // A pointer that cannot reach its target makes the line itself fail, so the code is 2, as for
    // a bad command, and not the 1 of a failed `expect`.
    EXPECT_EQ(blocked.code, 2);
    EXPECT_NE(blocked.err.find(covered.string() + ":2: Canvas/Cover/Hidden is covered by Canvas/Lid"),
              std::string::npos)
        << blocked.err;
}

TEST_F(GameProcess, AFailedExpectExitsOneAndNamesTheLine) {
    const fs::path file = script("load " + kYard + "\nexpect active Gate == true\nprefs set int after 1\n");
    const Outcome run = game({"--headless", "--data-dir", dataDir().string(), "--script", file.string()});
    // Code 1 is kept for a check that was carried out and found false; the gate is inactive in the
    // scene file until something sets it.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(withoutInfo(run.err), file.string() + ":2: expected active Gate == true, got false\n");
    // The summary still tells where the run stopped.
    EXPECT_NE(run.out.find("scene Yard"), std::string::npos) << run.out;
}

TEST_F(GameProcess, ABadLineExitsTwoAndNamesTheLine) {
    const fs::path file = script("load " + kYard + "\n\nget Player:Transform.altitude\n");
    const Outcome run = game({"--headless", "--data-dir", dataDir().string(), "--script", file.string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(withoutInfo(run.err), file.string() + ":3: Transform has no field altitude\n");
}

TEST_F(GameProcess, AScriptReadsFromStandardInput) {
    const Outcome run = game({"--headless", "--data-dir", dataDir().string(), "--script", "-"},
                         "static get Time.timeScale\nfly\n");
    EXPECT_EQ(run.code, 2);
    // `rfind` with position 0 can match only at the very start, so this means "begins with". The
    // first command's output is there although the second one failed, so lines run one by one and
    // the script is not rejected up front.
    EXPECT_EQ(run.out.rfind("static Time.timeScale = 1\n", 0), 0u) << run.out;
    EXPECT_EQ(withoutInfo(run.err), "<stdin>:2: unknown command \"fly\"\n");
}

TEST_F(GameProcess, SavedProgressSurvivesTheNextRun) {
    const Outcome first = scripted("prefs set int coins 7\nprefs set float volume 0.35\n");
    // Asserted, because the second run has nothing to read back if this one did not save.
    ASSERT_EQ(first.code, 0) << first.err;
    // A separate process with the same data folder: the values can only have come from disk. Both
    // come back with the type they were stored under.
    const Outcome second = scripted("prefs get coins\nprefs get volume\nexpect prefs coins == 7\n");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out.rfind("prefs coins = int 7\nprefs volume = float 0.35\n", 0), 0u) << second.out;
    EXPECT_TRUE(fs::exists(dataDir() / "prefs.db"));
}

TEST_F(GameProcess, AnUnusableStoreIsReportedAndTheRunGoesOnInMemory) {
    // With a folder in its place the store cannot be opened as a file, which brings on the failure
    // without touching permissions.
    fs::create_directories(dataDir() / "prefs.db");  // a folder where the file should be
    const Outcome run = scripted("prefs set int coins 7\nprefs get coins\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("prefs.db"), std::string::npos) << run.err;
    const std::string errors = withoutInfo(run.err);
    // One line left after the information lines are dropped means the failure is reported once,
    // and not again for each command that uses the store.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out.rfind("prefs coins = int 7\n", 0), 0u) << run.out;
}

TEST_F(GameProcess, ABoundedRunPrintsItsSummary) {
    // The run makes one frame more than the bound: 9 gives 10 frames, and 10 / 60 = 0.1667 s. In
    // the same way 1 s at 0.1 s a frame gives 11 frames and 1.1 s. Starting directly in the yard
    // leaves just its 3 objects.
    const Outcome frames = game({"--headless", "--data-dir", dataDir().string(), "--scene", kYard, "--frames", "9"});
    EXPECT_EQ(frames.code, 0) << frames.err;
    EXPECT_EQ(frames.out, "ran 10 frames, 0.16666667 s of game time, scene Yard, 3 objects\n");
    const Outcome seconds = game({"--headless", "--data-dir", dataDir().string(), "--scene", kYard, "--seconds", "1",
                              "--frame-time", "0.1"});
    EXPECT_EQ(seconds.code, 0) << seconds.err;
    EXPECT_EQ(seconds.out, "ran 11 frames, 1.1 s of game time, scene Yard, 3 objects\n");
}

TEST_F(GameProcess, AFirstSceneThatFailsToLoadExitsTwoWithTheContentError) {
    const Outcome run = game({"--headless", "--data-dir", dataDir().string(), "--scene", "Nowhere"});
    EXPECT_EQ(run.code, 2);
    // The option was given a bare name, and the error names the scene file that was looked for.
    EXPECT_NE(run.err.find("Nowhere.json"), std::string::npos) << run.err;
}

TEST_F(GameProcess, WithoutHeadlessItSaysSoAndRunsHeadless) {
    const Outcome run = game({"--data-dir", dataDir().string(), "--scene", kYard, "--frames", "1"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The notice goes to the error stream, so the summary on standard output stays exactly as in a
    // headless run.
    EXPECT_NE(run.err.find("running headless"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "ran 2 frames, 0.033333335 s of game time, scene Yard, 3 objects\n");
}

TEST_F(GameProcess, VersionAndHelp) {
    const Outcome version = game({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "ridgeshot 0.1.0\n");
    const Outcome help = game({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--headless", "--script", "--data-dir", "--seed", "--scene", "--seconds", "--frames",
                               "--frame-time", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

TEST_F(GameProcess, ABadCommandLineExitsTwo) {
    // One kind of mistake per row: an unknown option, a word for a number, a negative count, two
    // bounds at once, a frame time of zero, a negative seed, an option without its value and a
    // stray argument.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames", "many"},
        {"--frames", "-3"},
        {"--seconds", "1", "--frames", "2"},
        {"--frame-time", "0"},
        {"--seed", "-1"},
        {"--script"},
        {"stray"},
    };
    for (const auto& args : bad) {
        const Outcome run = game(args);
        EXPECT_EQ(run.code, 2) << args.front();
        EXPECT_FALSE(run.err.empty()) << args.front();
        // No summary may appear: a bad command line is refused before a game is run, not partway
        // through.
        EXPECT_EQ(run.out.find("ran "), std::string::npos) << args.front();
    }
}

TEST_F(GameProcess, AMissingScriptExitsTwo) {
    const Outcome run = game({"--headless", "--data-dir", dataDir().string(), "--script", "no-such-script.txt"});
    EXPECT_EQ(run.code, 2);
    // The path is repeated just as it was typed, with no line number, since no line was read.
    EXPECT_EQ(withoutInfo(run.err), "no-such-script.txt: cannot open the script\n");
}

TEST_F(GameProcess, TheDemoScriptRuns) {
    const Outcome run = game({"--headless", "--data-dir", dataDir().string(), "--script", kDemo});
    // Code 0 also means that each `expect` the demo reached held, as a failed one would have ended
    // the run with 1.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("ran "), std::string::npos) << run.out;
}

}  // namespace
