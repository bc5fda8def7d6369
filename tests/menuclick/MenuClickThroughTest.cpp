// The menu as a player's mouse meets it: the game runs in a window on a private X server and xdotool moves the
// X pointer and presses its button over the drawn buttons, so every click goes the whole way (X server, SDL, the
// frontend's input, the interface's hit test). From a saved balance of 10,000 coins: level 1 on level
// selection, the gun shop's > twice, PLAY on the locked assault rifle 3 (which buys it), PLAY again (which starts
// the level). The saved data and the run's closing line then tell what the clicks did.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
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
    // What xdotool prints (the window it found) is of no use here.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : -1;
}

/// The exit code of a wait's status; 128 + the signal's number for a process ended by a signal.
int exitCodeOf(int status) {
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return exitCodeOf(status);
}

/// Runs xdotool to its end; true when it succeeded.
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const pid_t pid = spawn(std::move(args));
    return pid > 0 && waitFor(pid) == 0;
}

/// A press and release of the left button over `spot`, held as long as a finger would.
bool click(const Spot& spot) {
    return xdotool({"mousemove", std::to_string(spot.x), std::to_string(spot.y), "sleep", "0.1", "mousedown", "1",
                    "sleep", "0.1", "mouseup", "1"});
}

// A slow machine (a sanitizer build drawing in software on two busy cores) takes seconds where a fast one takes
// a frame: every wait is for something the game did, as long as it takes, up to this.
constexpr auto kPatience = std::chrono::seconds(60);

/// The windowed game as a process; one still running when the test ends is asked to quit and waited for.
class WindowedGame {
public:
    explicit WindowedGame(pid_t pid) : pid_(pid) {}
    ~WindowedGame() { quit(); }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() {
        if (pid_ <= 0) {
            return false;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) {
            return true;
        }
        code_ = exitCodeOf(status);
        pid_ = -1;
        return false;
    }
    /// Asks the game to quit as closing its window would (SDL turns SIGTERM into a quit) and waits; its exit code.
    int quit() {
        if (running()) {
            ::kill(pid_, SIGTERM);
            code_ = waitFor(pid_);
            pid_ = -1;
        }
        return code_;
    }

private:
    pid_t pid_;
    int code_ = -1;
};

/// What the running game has written so far, read on from the last line waited for.
class GameOutput {
public:
    explicit GameOutput(std::string file) : file_(std::move(file)) {}

    /// Waits until the game writes `text` after what was waited for before; false when it never does.
    bool waitFor(const std::string& text, WindowedGame& game) {
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            const std::string all = testsupport::readFile(file_);
            if (const size_t at = all.find(text, seen_); at != std::string::npos) {
                seen_ = at + text.size();
                return true;
            }
            if (!game.running() || std::chrono::steady_clock::now() >= giveUp) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::string text() const { return testsupport::readFile(file_); }

private:
    std::string file_;
    size_t seen_ = 0;
};

/// Waits until the game's window is on the screen, where the pointer can reach it.
bool waitForWindow(WindowedGame& game) {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (game.running() && std::chrono::steady_clock::now() < giveUp) {
        if (xdotool({"search", "--onlyvisible", "--name", "Ridgeshot"})) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A click and the line the game logs once the click has done its work, so the next click meets the page it
// opened.
struct Step {
    Spot spot;
    const char* done;
};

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
    // In a sanitizer build the windowed game leaves the GL driver's, X's and SDL's blocks behind at exit (the
    // frontend tests check our own frames for leaks with those libraries suppressed); this test is about clicks,
    // so the game it starts does not stop on them.
    if (const char* asan = std::getenv("ASAN_OPTIONS"); asan != nullptr) {
        ::setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
    }
    const std::string out = (scratch.path() / "window.out").string();
    // Bounded by game time only as a last resort: the test asks the game to quit once the level is on.
    WindowedGame game(spawn({"sh", "-c", "exec \"$0\" --data-dir \"$1\" --scene Menu --seconds 600 > \"$2\" 2>&1",
                             RIDGESHOT_BINARY, data, out}));
    ASSERT_TRUE(game.started());
    GameOutput log(out);
    ASSERT_TRUE(waitForWindow(game)) << "no window\n" << log.text();
    // The window shows before the menu has loaded and handles its first events only with its first frame; a
    // click that comes with the window's focus is taken for the one that focused it and dropped.
    ASSERT_TRUE(log.waitFor("LevelSelectionHandler Open", game)) << log.text();
    ASSERT_TRUE(log.waitFor("window: first frame shown", game)) << log.text();
    const Step steps[] = {
        {kLevel1, "AssignLocks index=0::Islocked=Unlock"},
        {kNextRifle, "AssignLocks index=1::Islocked=Lock"},
        {kNextRifle, "AssignLocks index=2::Islocked=Lock"},
        {kPlay, "AssignLocks index=2::Islocked=Unlock"},
        {kPlay, "loading screen: loading \"NIGHT_SCENE1\""},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(click(step.spot)) << step.spot.what;
        ASSERT_TRUE(log.waitFor(step.done, game)) << step.spot.what << " did not lead to \"" << step.done << "\"\n"
                                                  << log.text();
    }
    ASSERT_TRUE(log.waitFor(">>>>> CURRENT LEVEL1", game)) << "the level never started\n" << log.text();
    EXPECT_EQ(game.quit(), 0) << log.text();
    const std::string window = log.text();
    EXPECT_NE(window.find("scene NIGHT_SCENE1"), std::string::npos) << "the second PLAY starts the level\n"
                                                                      << window;

    const testsupport::GameRun after = testsupport::runGame(
        scratch.path(), {"--headless", "--data-dir", data, "--script", "-"},
        "expect prefs OneTimeInGame == 0\nexpect prefs AssaultGun3 == \"Unlock\"\nexpect prefs STORECOINS == 0\n"
        "expect prefs AssaultGun2 == \"Lock\"\n");
    EXPECT_EQ(after.code, 0) << after.out << after.err;
}

}  // namespace
