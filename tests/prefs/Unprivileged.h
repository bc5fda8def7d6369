#pragma once
// Runs a check as a user the file permissions apply to. Root reads and writes every file whatever its mode, so
// tests of unreadable and read-only stores, run as root (as CI does), would prove nothing in-process.

#include <filesystem>
#include <functional>
#include <string>

namespace prefstest {

/// Collects the failures of checks made where gtest's assertions cannot report them (a child process).
class Checks {
public:
    void expect(bool ok, const std::string& what) {
        if (!ok) failures_ += what + "\n";
    }
    const std::string& failures() const { return failures_; }

private:
    std::string failures_;
};

/// Runs `check` in a child process. When this process is root, `dir` and everything in it is first given to the
/// user "nobody" and the child drops to that user, so the files' permissions bind it. Returns the failures the
/// child reported, or why it could not run; empty when every check held.
std::string runUnprivileged(const std::filesystem::path& dir, const std::function<void(Checks&)>& check);

}  // namespace prefstest
