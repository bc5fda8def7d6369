#include "frontend/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

bool onPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::filesystem::path dir(std::string(rest.substr(0, colon)));
        if (::access((dir / program).c_str(), X_OK) == 0) {
            return true;
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

}  // namespace

bool VirtualDisplay::available() { return onPath("Xvfb"); }

VirtualDisplay::VirtualDisplay(int width, int height) {
    if (!available()) {
        error_ = "Xvfb is not installed";
        return;
    }
    // Xvfb picks a free display number itself and writes it to this pipe once it takes connections, so that
    // test programs starting side by side never race for the same number.
    int ready[2] = {-1, -1};
    if (::pipe(ready) != 0) {
        error_ = "cannot start Xvfb (no pipe)";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    const pid_t pid = ::fork();
    if (pid < 0) {
        error_ = "cannot start Xvfb (fork failed)";
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    if (pid == 0) {
        // The child: Xvfb's chatter goes nowhere; -nolisten tcp keeps it local.
        ::close(ready[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed by its timeout takes its server with it
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    pid_ = pid;
    std::string number;
    char c = 0;
    // A read that ends without a newline means Xvfb died before it was ready.
    while (::read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(ready[0]);
    if (number.empty()) {
        error_ = "Xvfb exited at start";
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

}  // namespace engine
