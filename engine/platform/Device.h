#pragma once
// What the game asks of the device itself: full-screen mode, quitting, and the platform activity's static
// hook (a call by name with one argument, which on a phone reaches the application's own Java side). Every
// request is recorded, in order, for tests and scripts; the window applies full screen and quit through the
// applier it installs. Without a window (headless, tests) the record is all there is.

#include <functional>
#include <string>
#include <vector>

namespace engine::platform {

class Device {
public:
    using FullScreenApplier = std::function<void(bool on)>;

    void setFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    /// Every full-screen request of this run, oldest first.
    const std::vector<bool>& fullScreenRequests() const { return fullScreenRequests_; }
    /// The window's way of going full screen (or back); none: the request is only recorded.
    void setFullScreenApplier(FullScreenApplier applier) { applier_ = std::move(applier); }

    /// The game asks to end: the run ends after this frame, successfully.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// The activity's hook `name` called with `argument`, recorded as "name(argument)".
    void callActivity(const std::string& name, const std::string& argument);
    const std::vector<std::string>& activityCalls() const { return activityCalls_; }

private:
    bool fullScreen_ = false;
    bool quitRequested_ = false;
    std::vector<bool> fullScreenRequests_;
    FullScreenApplier applier_;
    std::vector<std::string> activityCalls_;
};

}  // namespace engine::platform
