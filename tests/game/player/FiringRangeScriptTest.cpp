// The firing range end to end: the `ridgeshot` executable runs content/scripts/firing-range.txt against the
// range with the real player; its `expect` lines check both rifles dropping a target, the coins of a bonus plate
// and the keyboard walking and jumping.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FiringRangeScript, BothRiflesDropATargetAndThePlatePaysCoins) {
    std::string pattern = (fs::temp_directory_path() / "ridgeshot-firing-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string binary = RIDGESHOT_BINARY;
    std::vector<std::string> args = {binary, "--headless", "--data-dir", (dir / "data").string(), "--script",
                                     RIDGESHOT_CONTENT_DIR "/scripts/firing-range.txt"};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(spawned, 0) << "cannot start " << binary;
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string out = readFile(dir / "out");
    const std::string err = readFile(dir / "err");
    std::error_code ec;
    fs::remove_all(dir, ec);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_NE(out.find("scene Range"), std::string::npos) << out;
}

}  // namespace
