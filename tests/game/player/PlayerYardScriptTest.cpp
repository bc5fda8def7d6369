// The yard's console script run through the real executable: walking, jumping, crouching, aiming, a clip
// emptied into a reload, a rifle change and a medical kit, each read back as the player and rifles predict.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(PlayerYardScript, RunsToTheEndWithEveryExpectationMet) {
    std::string pattern = (fs::temp_directory_path() / "ridgeshot-yard-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path errors = dir / "stderr";
    std::vector<std::string> args = {RIDGESHOT_BINARY, "--headless", "--script",
                                     RIDGESHOT_CONTENT_DIR "/scripts/player-yard.txt", "--data-dir",
                                     (dir / "data").string()};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(spawned, 0) << "cannot start " << argv[0];
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::ifstream in(errors);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_TRUE(WIFEXITED(status));
    // A failed expectation names its line and both values on the error stream.
    EXPECT_EQ(WEXITSTATUS(status), 0) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
}

}  // namespace
