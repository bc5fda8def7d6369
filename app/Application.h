#pragma once
// The game's start-up and headless run: the key-value store, the reflected types, the world with its systems,
// the first scene, then an automation script or a bounded run. main() and the window frontend build one of
// these; tests can too.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Console;
class Prefs;
class SceneManager;
class World;
}  // namespace engine

namespace ridgeshot {

namespace confighost {
class ConfigHost;
}

class Application {
public:
    /// `in` is read for `--script -`; script output and the summary go to `out`, problems to `err`.
    Application(Options options, std::istream& in, std::ostream& out, std::ostream& err);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Start-up, then the headless run. Returns the process exit code: 0, 1 for a failed expectation, 2 for a
    /// bad script or content.
    int run();

    /// Opens the store, registers the reflected types, creates the world and loads the first scene (and runs
    /// its first frame). False, with the content error printed, when the first scene fails to load.
    bool start();
    /// The script (if any), then the bounded run (if any), then the summary line. Returns the exit code.
    int runHeadless();

    /// The bot's level (--bot): its progress and result on the output. 0 when it won, 1 when it did not, 2 when
    /// the level's scene does not load.
    int runBot();

    /// The script given with --script, if any; its exit code. quitRequested() tells whether it ran `quit`.
    int runScript();
    bool quitRequested() const { return quit_; }

    /// "ran N frames, T s of game time, scene NAME, K objects".
    std::string summary() const;

    /// --content, else $RIDGESHOT_CONTENT, else the content folder of the source tree this was built from.
    static std::filesystem::path contentDirFor(const Options& options);

    engine::World& world() const { return *world_; }
    engine::Console& console() const { return *console_; }
    engine::Prefs& prefs() const { return *prefs_; }
    engine::SceneManager& scenes() const { return *scenes_; }

private:
    /// Everything start() does but loading the first scene; false when the network set-up fails.
    bool startWorld();

    Options options_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    /// The platform's network side: decoder, reachability, file host, the config host of --serve-config.
    bool startNetwork();
    void startDevice(const std::filesystem::path& dataDir);
    /// --deliver-notifications: the reminders due since the last run, through the desktop's notifier.
    int deliverNotifications();

    // Declared in this order so that the world, whose components may still save progress as they are
    // destroyed, goes before the store, and its web requests stop before the config host they may be talking to.
    std::unique_ptr<confighost::ConfigHost> configHost_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Console> console_;
    engine::SceneManager* scenes_ = nullptr;
    bool quit_ = false;
};

}  // namespace ridgeshot
