// The menu as a player's mouse meets it: the game runs in a window on a private X server and xdotool moves the
// X pointer and presses its button over the drawn buttons, so every click goes the whole way (X server, SDL, the
// frontend's input, the interface's hit test). From a saved balance of 10,000 coins: level 1 on level
// selection, the gun shop's > twice, PLAY on the locked assault rifle 3 (which buys it), PLAY again (which starts
// the level). The saved data and the run's closing line then tell what the clicks did.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "frontend/VirtualDisplay.h"
#include "tests/support/GameProcess.h"

namespace {

// Where the buttons are drawn on the 1280x720 window, in X's pixels (origin top-left).
struct Spot {
    const char* what;
    int x, y;
};
constexpr Spot kLevel1{"level 1", 200, 350};
constexpr Spot kNextRifle{"the gun shop's >", 752, 350};
constexpr Spot kPlay{"the gun shop's PLAY", 1042, 502};

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

pid_t spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs xdotool to its end; true when it succeeded.
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const pid_t pid = spawn(std::move(args));
    return pid > 0 && waitFor(pid) == 0;
}

/// A press and release of the left button over `spot`, held as long as a finger would, then time for the page
/// that the click opens to come up.
bool click(const Spot& spot) {
    return xdotool({"mousemove", std::to_string(spot.x), std::to_string(spot.y), "sleep", "0.1", "mousedown", "1",
                    "sleep", "0.1", "mouseup", "1", "sleep", "0.6"});
}

TEST(MenuClickThrough, RealClicksBuyARifleAndStartTheLevelWithIt) {
    if (!engine::VirtualDisplay::available() || !onPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps lists both)";
    }
    engine::VirtualDisplay display;
    if (!display.ok()) {
        GTEST_SKIP() << display.error();
    }
    const testsupport::TempFolder scratch("ridgeshot-clicks");
    const std::string data = (scratch.path() / "data").string();
    const testsupport::GameRun before =
        testsupport::runGame(scratch.path(), {"--headless", "--data-dir", data, "--script", "-"},
                             "prefs set int STORECOINS 10000\n");
    ASSERT_EQ(before.code, 0) << before.err;

    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    const std::string out = (scratch.path() / "window.out").string();
    const pid_t game = spawn({"sh", "-c", "exec \"$0\" --data-dir \"$1\" --scene Menu --seconds 8 > \"$2\" 2>&1",
                              RIDGESHOT_BINARY, data, out});
    ASSERT_GT(game, 0);
    // The window shows before the menu has loaded: a second more for its first frames.
    ASSERT_TRUE(xdotool({"search", "--sync", "--name", "Ridgeshot", "sleep", "1"}));
    for (const Spot& spot : {kLevel1, kNextRifle, kNextRifle, kPlay, kPlay}) {
        EXPECT_TRUE(click(spot)) << spot.what;
    }
    EXPECT_EQ(waitFor(game), 0) << testsupport::readFile(out);
    const std::string window = testsupport::readFile(out);
    EXPECT_NE(window.find("scene NIGHT_SCENE1"), std::string::npos) << "the second PLAY starts the level\n"
                                                                      << window;

    const testsupport::GameRun after = testsupport::runGame(
        scratch.path(), {"--headless", "--data-dir", data, "--script", "-"},
        "expect prefs OneTimeInGame == 0\nexpect prefs AssaultGun3 == \"Unlock\"\nexpect prefs STORECOINS == 0\n"
        "expect prefs AssaultGun2 == \"Lock\"\n");
    EXPECT_EQ(after.code, 0) << after.out << after.err;
}

}  // namespace
