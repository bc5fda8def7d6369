#pragma once
// A private X server (Xvfb) for runs that draw without a screen: the renderer's tests, its benchmarks and CI,
// where there is no display at all and the user may be root. Mesa's software renderer draws into it.

#include <string>

namespace engine {

class VirtualDisplay {
public:
    /// Starts Xvfb on a free display number, `width` x `height` x 24, and waits until it takes connections.
    /// Check ok() (and error() for the reason: Xvfb missing, or it would not start).
    VirtualDisplay(int width = 1280, int height = 720);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    /// ":91" and the like.
    const std::string& name() const { return name_; }

    /// Whether an Xvfb binary is on the PATH.
    static bool available();

private:
    int pid_ = -1;
    std::string name_;
    std::string error_;
};

}  // namespace engine
