/*
 * Builds the game's world and drives one run of it to an exit code. run() picks the path:
 * reminders go out without a world, the bot gets a world and loads its own level, a window run
 * calls back into start() and runScript(), and otherwise start() is followed by runHeadless().
 * options_ is shared state that changes under way: run() forces headless for the bot, and
 * runWindowed() records an open window or sets a time bound for later steps to read.
 */
#include "app/Application.h"

#include <cstdlib>
#include <iostream>

#include "app/WindowedRun.h"
#include "engine/console/Console.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsRetry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/GameCommands.h"
#include "game/GameTypes.h"
#include "game/bot/BotRun.h"
#include "game/enemies/DebugKeys.h"
#include "game/monetisation/MonetisationTypes.h"
#include "frontend/ImageDecoderSdl.h"
#include "tools/confighost/ConfigHost.h"

namespace ridgeshot {
namespace {

// Counts the object itself and, by recursion, what hangs below it, so a childless object gives 1.
// A root with two children, one of which has a child of its own, gives 1 + 2 + 1 = 4.
size_t countObjects(const engine::GameObject& object) {
    size_t n = 1;
    for (const auto& child : object.children()) {
        n += countObjects(*child);
    }
    return n;
}

}  // namespace

// Nothing is started here: the accessors dereference pointers that stay null until start() has
// run. The streams are kept by reference and must outlive the application.
Application::Application(Options options, std::istream& in, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), in_(in), out_(out), err_(err) {}

// Defined here because the unique_ptr members need complete types to destroy, and the header only
// forward-declares them.
Application::~Application() = default;

std::filesystem::path Application::contentDirFor(const Options& options) {
    if (!options.contentDir.empty()) {
        return options.contentDir;
    }
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RIDGESHOT_CONTENT"); env != nullptr && *env != '\0') {
        return env;
    }
    return RIDGESHOT_SOURCE_CONTENT_DIR;
}

// The store is opened first because PrefsRetry is handed a pointer to it, and the console needs
// the world. Of the last two steps only startNetwork() can fail, so its result is returned.
bool Application::startWorld() {
    const auto dataDir = options_.dataDir.empty() ? engine::Prefs::defaultDirectory() : options_.dataDir;
    // A bot plays on a store of its own, so that it never changes the player's progress, unless told where.
    const bool ownStore = !options_.bot.empty() && options_.dataDir.empty();
    prefs_ = ownStore ? engine::Prefs::inMemory() : engine::Prefs::open(dataDir / engine::Prefs::kFileName);
    if (!prefs_->openError().empty()) {
        err_ << prefs_->openError() << '\n';  // the run goes on with a store in memory
    }
    engine::Prefs::setCurrent(prefs_.get());

    engine::registerEngineTypes();
    game::registerGameTypes();
    game::debugkeys::setEnabled(options_.debugKeys);

    // Seeded before the world exists, so that numbers drawn during set-up and scene loading follow
    // from the seed too. The test is on the optional, so --seed 0 counts as given.
    if (options_.seed) {
        engine::Random::seed(*options_.seed);
    }
    world_ = std::make_unique<engine::World>();
    world_->setFrameTime(options_.frameTime);
    engine::installEngineSystems(*world_, contentDirFor(options_));
    world_->addSystem<engine::PrefsRetry>(prefs_.get());
    scenes_ = world_->system<engine::SceneManager>();
    if (auto* platform = engine::platform::Platform::of(*world_); platform != nullptr && platform->simulatedAds()) {
        // Nobody is there to close a headless run's adverts: they end by themselves unless a script says otherwise.
        platform->simulatedAds()->setAutoComplete(options_.headless);
    }
    console_ = std::make_unique<engine::Console>(*world_, out_, err_);
    engine::addEngineCommands(*console_);
    game::addGameCommands(*console_);
    game::addMonetisationCommands(*console_);
    startDevice(dataDir);
    return startNetwork();
}

bool Application::start() {
    if (!startWorld()) {
        return false;
    }
    engine::ContentError error;
    const bool loaded = options_.scene.empty() ? scenes_->loadScene(0, &error)
                                               : scenes_->loadScene(options_.scene, &error);
    if (!loaded) {
        err_ << error.message() << '\n';
        return false;
    }
    // The first scene's first frame, as after a script's `load`.
    world_->stepFrames(1);
    return true;
}

bool Application::startNetwork() {
    using namespace engine::platform;
    Platform* platform = Platform::of(*world_);
    platform->pictures().setDecoder(std::make_shared<engine::ImageDecoderSdl>());
    // Only a window shows pictures; a headless run keeps their sizes. Only a visible window opens links.
    platform->pictures().setKeepPixels(options_.windowOpen);
    platform->urls().setLaunching(options_.windowOpen && !options_.offscreen && options_.screenshot.empty());
    const bool serving = !options_.serveConfig.empty();
    // A mode that parses wins even while a folder is served, so `--network offline` with
    // --serve-config stays offline. Without one, serving means Online and anything else Auto.
    const auto mode = parseNetworkMode(options_.network);
    platform->reachability().setMode(mode ? *mode : serving ? NetworkMode::Online : NetworkMode::Auto);
    if (!options_.fileHost.empty()) {
        platform->appInfo().setFileHost(options_.fileHost);
    }
    if (!serving) {
        return true;
    }
    // Held in a member so that the host goes on serving after this function returns. Its address
    // is read only once start() has succeeded.
    configHost_ = std::make_unique<confighost::ConfigHost>(options_.serveConfig);
    std::string error;
    if (!configHost_->start(0, error)) {
        err_ << "ridgeshot: " << error << '\n';
        return false;
    }
    platform->appInfo().setFileHost(configHost_->baseUrl());
    engine::Log::info("serving {} at {}", options_.serveConfig.string(), configHost_->baseUrl());
    return true;
}

// The window options are read once, here and in startNetwork(), so runWindowed() sets windowOpen
// before it calls start(). Set later, it would leave the desktop notices unconnected.
void Application::startDevice(const std::filesystem::path& dataDir) {
    using namespace engine::platform;
    Platform* platform = Platform::of(*world_);
    platform->setDataFolder(dataDir);
    if (!options_.clock.empty()) {
        if (const auto moment = parseIsoMoment(options_.clock)) {
            platform->clock().set(*moment);
        }
    }
    // Only a visible window talks to the desktop: notices of reminders and shares.
    if (options_.windowOpen && !options_.offscreen && options_.screenshot.empty()) {
        platform->notifications().setDeliverer([](const Reminder& r) { showDesktopNotice(r.title, r.message); });
        platform->share().setNotice([](const std::string& title, const std::string& message) {
            showDesktopNotice(title, message);
        });
    }
}

int Application::deliverNotifications() {
    using namespace engine::platform;
    const auto dataDir = options_.dataDir.empty() ? engine::Prefs::defaultDirectory() : options_.dataDir;
    FileNotifications reminders(dataDir);
    std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    if (const auto moment = parseIsoMoment(options_.clock); moment && !options_.clock.empty()) {
        clock->set(*moment);
    }
    reminders.setDeliverer([](const Reminder& r) { showDesktopNotice(r.title, r.message); });
    const int delivered = reminders.deliverDue(clock->now());
    out_ << delivered << " reminders delivered, " << reminders.scheduled().size() << " still scheduled\n";
    return 0;
}

// The exit code alone does not tell whether the script asked to quit, so callers test
// quitRequested() as well before they play on. Without a script quit_ stays false.
int Application::runScript() {
    if (options_.script.empty()) {
        return 0;
    }
    const engine::RunResult result =
        options_.script == "-" ? console_->run(in_, "<stdin>") : console_->runFile(options_.script);
    quit_ = console_->quitRequested();
    return engine::exitCodeOf(result);
}

int Application::runHeadless() {
    const int code = runScript();
    // A failed script or a `quit` skips the bounded run, but the summary is still printed. With
    // neither bound set, no further frames are stepped here.
    if (code == 0 && !quit_) {
        if (options_.seconds) {
            world_->stepSeconds(*options_.seconds);
        } else if (options_.frames) {
            world_->stepFrames(*options_.frames);
        }
    }
    out_ << summary() << '\n' << std::flush;
    return code;
}

// Needs startWorld() but not start(): the bot loads its level's scene itself and reports a failure
// through result.loaded.
int Application::runBot() {
    game::bot::Settings settings;
    game::bot::parseMode(options_.bot, settings.mode);
    settings.level = options_.level;
    settings.enemies = options_.enemies;
    settings.difficulty = options_.difficulty;
    settings.seconds = options_.botSeconds;
    const game::bot::Result result = game::bot::run(*world_, settings, out_);
    if (!result.loaded) {
        err_ << result.reason << '\n';
        return 2;
    }
    return result.won() ? 0 : 1;
}

int Application::run() {
    if (options_.deliverNotifications) {
        return deliverNotifications();
    }
    if (!options_.bot.empty()) {
        // The bot plays headless; its own lines tell the run, and the game's log is kept in memory only.
        options_.headless = true;
        // This and the headless flag come before startWorld(), which reads the flag to let
        // simulated adverts end by themselves and may log as it goes.
        engine::Log::setQuiet(true);
        return startWorld() ? runBot() : 2;
    }
    if (!options_.headless) {
        // No value means that no window opened. That is settled before runWindowed() calls
        // start(), so the start() below is still the first. options_ goes by reference, which is
        // how the demo's 10 second bound reaches runHeadless().
        if (const auto code = runWindowed(*this, options_, out_, err_)) {
            return *code;
        }
    }
    if (!start()) {
        return 2;
    }
    return runHeadless();
}

// Needs a started world. Objects are counted at the moment of the call, not when the scene was
// loaded.
std::string Application::summary() const {
    size_t objects = 0;
    for (const auto& root : world_->roots()) {
        objects += countObjects(*root);
    }
    const auto& time = world_->time();
    return "ran " + std::to_string(time.frameCount) + " frames, " +
           engine::formatValue(engine::Value(static_cast<float>(time.time))) + " s of game time, scene " +
           scenes_->activeSceneName() + ", " + std::to_string(objects) + " objects";
}

}  // namespace ridgeshot
