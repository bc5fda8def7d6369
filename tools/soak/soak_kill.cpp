// The kill test of the saved progress. Starts the game again and again on one data folder, lets it write progress
// (a counter, a note, a frame between), and kills it with SIGKILL at a random moment: while it starts, while it
// opens the store, between writes and in the middle of one. After every kill the store must open, hold every
// write the game acknowledged (printed back after the write returned), and still hold the progress written before
// the test began, rather than the first-run defaults the game writes into a store it finds empty.
//
//   soak_kill --game build/ridgeshot [--runs 1000] [--data-dir DIR] [--seed N]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kCounter = "Soak.counter";
constexpr const char* kSentinel = "Soak.sentinel";
constexpr const char* kSentinelText = "written before the first kill";
// Written before the test with values the game's first-run defaults (DefaultPrefSet) never use.
constexpr int32_t kLevels = 7;  // "LEVELSUNLOCK" starts at 1
constexpr int kWritesPerRun = 1000;

struct Figures {
    int runs = 0;
    int killedStarting = 0;  // before the first acknowledged write
    int killedWriting = 0;
    int finished = 0;  // the script ended before the kill
    long acknowledged = 0;
    long savedUnacknowledged = 0;  // committed, killed before the game could say so: allowed
    int lostAcknowledged = 0;
    int unreadable = 0;
    int reset = 0;
};

// The scene each run starts in: the game's own first-run defaults, which would show a store that was lost.
void writeScene(const fs::path& file) {
    std::ofstream(file) << R"({"name": "Soak", "objects": [{"name": "Defaults", "components": [{"type": "DefaultPrefSet"}]}]})"
                        << '\n';
}

void writeScript(const fs::path& file, int32_t from) {
    std::ofstream out(file);
    for (int i = 0; i < kWritesPerRun; ++i) {
        const int32_t value = from + i;
        out << "prefs set int " << kCounter << ' ' << value << "\nprefs get " << kCounter << "\n"
            << "prefs set string Soak.note \"note " << value << "\"\nframes 1\n";
    }
}

struct Run {
    std::optional<int32_t> lastAck;
    bool finished = false;
};

// Reads the acknowledgements ("prefs Soak.counter = int N") out of the game's output.
void takeAcks(std::string& pending, Run& run) {
    const std::string prefix = std::string("prefs ") + kCounter + " = int ";
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line.rfind(prefix, 0) == 0) run.lastAck = std::stoi(line.substr(prefix.size()));
    }
}

Run runAndKill(const std::string& game, const fs::path& dataDir, const fs::path& scene, const fs::path& script,
               std::chrono::microseconds killAfter) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        const std::string data = dataDir.string();
        const std::string sceneText = scene.string();
        const std::string scriptText = script.string();
        execl(game.c_str(), game.c_str(), "--headless", "--data-dir", data.c_str(), "--scene", sceneText.c_str(),
              "--script", scriptText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Run run;
    std::string pending;
    const auto deadline = Clock::now() + killAfter;
    bool open = true;
    char buffer[4096];
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            open = false;
            run.finished = true;
            break;
        }
        pending.append(buffer, static_cast<size_t>(n));
        takeAcks(pending, run);
    }
    kill(pid, SIGKILL);
    // What the game printed before it died was acknowledged, even if this side had not read it yet.
    ssize_t n;
    while (open && (n = read(out[0], buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<size_t>(n));
    takeAcks(pending, run);
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills the game at random moments while it saves progress, and checks the store after each kill"};
    std::string game;
    int runs = 1000;
    std::string dataDir;
    unsigned seed = std::random_device{}();
    app.add_option("--game", game, "the ridgeshot executable")->required();
    app.add_option("--runs", runs, "how many times to kill it");
    app.add_option("--data-dir", dataDir, "the data folder (default: a new temporary one)");
    app.add_option("--seed", seed, "seed of the kill moments");
    CLI11_PARSE(app, argc, argv);

    const bool ownDir = dataDir.empty();
    if (ownDir) {
        std::string pattern = (fs::temp_directory_path() / "ridgeshot-soak-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return 2;
        dataDir = pattern;
    }
    const fs::path dir = dataDir;
    const fs::path store = dir / engine::Prefs::kFileName;
    const fs::path scene = dir / "soak-scene.json";
    const fs::path script = dir / "soak-script.txt";
    writeScene(scene);
    {
        auto prefs = engine::Prefs::open(store);
        if (!prefs->persistent()) {
            std::fprintf(stderr, "soak: %s\n", prefs->openError().c_str());
            return 2;
        }
        prefs->setInt("LEVELSUNLOCK", kLevels);
        prefs->setString(kSentinel, kSentinelText);
        prefs->setInt(kCounter, 0);
    }

    // The kill moments spread over one whole run, start-up included, timed once without a kill.
    writeScript(script, 1);
    const auto started = Clock::now();
    runAndKill(game, dir, scene, script, std::chrono::seconds(60));
    const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    {
        auto prefs = engine::Prefs::open(store);
        prefs->setInt(kCounter, 0);
    }
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long> moment(0, wholeRun.count());
    std::printf("soak: data dir %s, seed %u, a whole run takes %.0f ms, %d runs\n", dir.c_str(), seed,
                static_cast<double>(wholeRun.count()) / 1000.0, runs);

    Figures f;
    int32_t saved = 0;
    const auto soakStart = Clock::now();
    for (int i = 0; i < runs; ++i) {
        writeScript(script, saved + 1);
        const Run run = runAndKill(game, dir, scene, script, std::chrono::microseconds(moment(rng)));
        ++f.runs;
        if (run.finished) {
            ++f.finished;
        } else if (run.lastAck) {
            ++f.killedWriting;
        } else {
            ++f.killedStarting;
        }
        const int32_t acked = run.lastAck.value_or(saved);
        f.acknowledged += acked - saved;

        auto prefs = engine::Prefs::open(store);
        if (!prefs->persistent()) {
            ++f.unreadable;
            std::printf("run %d: the store does not open: %s\n", i + 1, prefs->openError().c_str());
            break;  // it would be used in memory: nothing more to learn from this folder
        }
        if (prefs->getInt("LEVELSUNLOCK") != kLevels || prefs->getString(kSentinel) != kSentinelText) {
            ++f.reset;
            std::printf("run %d: progress from before the test is gone (LEVELSUNLOCK %d)\n", i + 1,
                        prefs->getInt("LEVELSUNLOCK"));
        }
        const int32_t found = prefs->getInt(kCounter, -1);
        if (found < acked) {
            ++f.lostAcknowledged;
            std::printf("run %d: acknowledged %d, the store holds %d\n", i + 1, acked, found);
        }
        if (found > acked) f.savedUnacknowledged += found - acked;
        saved = std::max(found, acked);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - soakStart).count();
    std::printf(
        "soak: %d runs in %.0f s: %d killed while starting, %d while writing, %d finished first; %ld acknowledged "
        "writes, %ld more saved but not yet acknowledged; %d acknowledged writes lost, %d unreadable stores, %d "
        "stores reset to defaults\n",
        f.runs, seconds, f.killedStarting, f.killedWriting, f.finished, f.acknowledged, f.savedUnacknowledged,
        f.lostAcknowledged, f.unreadable, f.reset);
    const bool clean = f.lostAcknowledged == 0 && f.unreadable == 0 && f.reset == 0 && f.runs == runs;
    if (clean && ownDir) {
        fs::remove_all(dir);  // a failing folder stays, to be looked at
    }
    return clean ? 0 : 1;
}
