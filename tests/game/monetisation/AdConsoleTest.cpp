// The advert commands of the console in the built game: the toast expectation, the simulated network's lines,
// and the launch scene's advert manager staying through the scenes a script loads.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace game {
namespace {

// Runs the built game without a window, feeds it a console script on standard input and hands back
// its exit code and output. The cases then tell three outcomes apart: 0 when the whole script
// holds, 1 when an expectation fails, and 2 when a command is malformed or cannot be carried out.
testsupport::GameRun script(const std::string& text) {
    // A new folder for each run keeps saved data from one script out of the next; it has to stay
    // alive until runGame returns.
    const testsupport::TempFolder scratch("ridgeshot-ads");
    return testsupport::runGame(scratch.path(),
                                {"--headless", "--data-dir", (scratch.path() / "data").string(), "--script", "-"},
                                text);
}

TEST(AdConsole, TheAdvertManagerOutlivesTheLoadsAndItsToastIsChecked) {
    // The two loads come first, so the later commands reach a manager that has already been
    // through them. A failing line would make the exit code nonzero.
    const auto run = script(
        "load SnowScene_Final\n"
        "load NIGHT_SCENE1\n"
        "expect active AdManager == true\n"
        "expect active AdManager/Overlays/Toast == false\n"
        "call AdManager:AdManager.ShowToast \"Video ad not available please check later\"\n"
        "expect toast \"Video ad not available please check later\"\n"
        "expect active AdManager/Overlays/Toast == true\n"
        "expect \"AdManager/Overlays/Toast/Text:Text.text\" == \"Video ad not available please check later\"\n"
        "ad fill video off\n"
        "ad fill video on\n");
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST(AdConsole, AToastOtherThanTheOneExpectedFailsTheRun) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"expect toast \"Coins added\"\n", 1, "<stdin>:1: expected toast \"Coins added\", got no toast"},
        {"call AdManager:AdManager.ShowToast \"Coins added\"\nexpect toast \"Gift\"\n", 1,
         "<stdin>:2: expected toast \"Gift\", got toast \"Coins added\""},
        {"expect toast\n", 2, "<stdin>:1:"},
        {"ad finish\n", 2, "<stdin>:1: ad finish: no video advert is showing"},
        {"ad close\n", 2, "<stdin>:1: ad close: no advert is showing"},
        {"ad fill video sometimes\n", 2,
         "<stdin>:1: expected on, off or a probability from 0 to 1, got sometimes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = script(c.script);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(AdConsole, TheEnginesExpectationsStillWorkBesideTheToast) {
    const auto run = script("expect frame >= 1\nexpect logged \"GameAdManager Awake\"\nexpect frame < 0\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("<stdin>:3: expected frame < 0"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace game
