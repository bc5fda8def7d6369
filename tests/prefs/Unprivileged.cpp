/*
 * Forks a child to run the check and carries its failures back to the parent as text over a pipe.
 * The parent hands the directory over while it is still root, then forks; the child drops its
 * privileges, runs the check and writes the report, and the parent reads to end of file before it
 * reaps the child.
 */
#include "Unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace prefstest {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobodyFallback = 65534;

void giveTo(const fs::path& dir, uid_t uid, gid_t gid) {
    // lchown changes a symbolic link itself, not its target.
    lchown(dir.c_str(), uid, gid);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        lchown(it->path().c_str(), uid, gid);
    }
}

// In the child: become `uid`/`gid` for good. Empty on success, else why not.
std::string dropTo(uid_t uid, gid_t gid) {
    // Groups go first and the user last, because after setuid the process could no longer change
    // the other two. The chain stops at the first failure, so errno belongs to that call.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
        return std::string("cannot drop to an unprivileged user: ") + std::strerror(errno);
    }
    if (geteuid() == 0 || setuid(0) == 0) {
        return "still root after dropping privileges";
    }
    return {};
}

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

std::string runUnprivileged(const fs::path& dir, const std::function<void(Checks&)>& check) {
    const bool root = geteuid() == 0;
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : kNobodyFallback;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : kNobodyFallback;
    if (root) giveTo(dir, uid, gid);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(pipeFds[0]);
        std::string report = root ? dropTo(uid, gid) : std::string();
        if (report.empty()) {
            Checks checks;
            check(checks);
            report = checks.failures();
        }
        writeAll(pipeFds[1], report);
        close(pipeFds[1]);
        // _exit skips the atexit handlers and stdio buffers inherited from the test process.
        _exit(0);
    }
    // While the parent held a write end, its read loop would never see end of file.
    close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting before reading could deadlock once a report filled the pipe.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report += "the check's process ended abnormally (status " + std::to_string(status) + ")\n";
    }
    return report;
}

}  // namespace prefstest
