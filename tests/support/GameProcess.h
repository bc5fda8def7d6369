#pragma once
// Runs the `ridgeshot` executable as a process, the way a tester does from a shell: a fresh temporary folder for
// its saved data and output, standard input from a string, and no display, so that these runs never open a
// window even on a desktop.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace testsupport {

struct GameRun {
    int code = -1;  // the exit code; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// A temporary folder that goes when the test does.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "ridgeshot-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Runs RIDGESHOT_BINARY with `args`, `input` on its standard input; output files live in `scratch`.
inline GameRun runGame(const std::filesystem::path& scratch, std::vector<std::string> args,
                       const std::string& input = "") {
    const std::string binary = RIDGESHOT_BINARY;
    writeFile(scratch / "stdin", input);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, (scratch / "stdin").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, (scratch / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (scratch / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view var(*e);
        if (!var.starts_with("DISPLAY=") && !var.starts_with("WAYLAND_DISPLAY=")) {
            env.push_back(*e);
        }
    }
    env.push_back(nullptr);
    pid_t pid = 0;
    GameRun run;
    const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        run.err = "cannot start " + binary;
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(scratch / "stdout");
    run.err = readFile(scratch / "stderr");
    return run;
}

/// Runs one of the game's own scripts (content/scripts/NAME) headless with fresh saved data.
inline GameRun runContentScript(const std::string& name) {
    const TempFolder scratch("ridgeshot-script");
    return runGame(scratch.path(), {"--headless", "--data-dir", (scratch.path() / "data").string(), "--script",
                                    RIDGESHOT_CONTENT_DIR "/scripts/" + name});
}

}  // namespace testsupport
