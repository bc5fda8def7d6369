#pragma once
// The social network, simulated. Initialising finishes a frame later (or fails, when set to), and the app's
// activation is recorded. Logging in asks the player's consent: the window draws a consent dialog and answers
// through `answerLogin`; a run without a window answers with the answer set in advance (`social login
// accept|cancel|fail`), else the request waits. Being logged in is kept in "social.json" in the data folder, so
// a later run starts logged in.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

class MainThreadQueue;

enum class LoginAnswer { Accept, Cancel, Fail };
std::optional<LoginAnswer> parseLoginAnswer(const std::string& text);

struct LoginResult {
    bool cancelled = false;
    std::string error;  // empty unless it failed
    bool ok() const { return !cancelled && error.empty(); }
};

class Social {
public:
    using InitDone = std::function<void(bool ok)>;
    using LoginDone = std::function<void(const LoginResult&)>;
    static constexpr const char* kFileName = "social.json";

    explicit Social(MainThreadQueue& queue) : queue_(queue) {}

    void setFolder(std::filesystem::path folder);

    /// Initialises: `done` runs at the next frame, with false when initialising is set to fail.
    void init(InitDone done);
    bool initialized() const { return initialized_; }
    void setInitFails(bool fails) { initFails_ = fails; }
    void activateApp() { ++activations_; }
    int activations() const { return activations_; }

    /// Asks to log in with `permissions`; `done` runs once, at the next frame after the answer.
    void login(std::vector<std::string> permissions, LoginDone done);
    bool loginPending() const { return asking_; }
    const std::vector<std::string>& askedPermissions() const { return permissions_; }
    /// The player's answer to the consent dialog (the window's, or a script's).
    void answerLogin(LoginAnswer answer);
    /// The answer given to the next request without asking anyone.
    void setAnswerInAdvance(std::optional<LoginAnswer> answer) { inAdvance_ = answer; }
    bool loggedIn() const { return loggedIn_; }
    void logout();

private:
    void saveLoggedIn();
    MainThreadQueue& queue_;
    std::filesystem::path file_;
    bool initialized_ = false;
    bool initFails_ = false;
    int activations_ = 0;
    bool loggedIn_ = false;
    std::optional<LoginAnswer> inAdvance_;
    std::vector<std::string> permissions_;
    bool asking_ = false;  // a login waits for its answer (its `done` may be empty)
    LoginDone pending_;
};

}  // namespace engine::platform
