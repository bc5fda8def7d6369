#include "frontend/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include <fcntl.h>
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

/// A display is taken when its lock file or socket exists.
bool displayTaken(int n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    return std::filesystem::exists(lock) || std::filesystem::exists(socket);
}

}  // namespace

bool VirtualDisplay::available() { return onPath("Xvfb"); }

VirtualDisplay::VirtualDisplay(int width, int height) {
    if (!available()) {
        error_ = "Xvfb is not installed";
        return;
    }
    int n = 90;
    while (n < 190 && displayTaken(n)) {
        ++n;
    }
    if (n == 190) {
        error_ = "no free X display number between :90 and :189";
        return;
    }
    name_ = ":" + std::to_string(n);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t pid = ::fork();
    if (pid < 0) {
        error_ = "cannot start Xvfb (fork failed)";
        return;
    }
    if (pid == 0) {
        // The child: Xvfb's chatter goes nowhere; -nolisten tcp keeps it local.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    pid_ = pid;
    // Ready once the socket exists; give a slow machine ten seconds.
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "Xvfb exited at start on " + name_;
            return;
        }
        if (std::filesystem::exists(socket)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "Xvfb did not come up on " + name_;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

}  // namespace engine
