/*
 * Turns the arguments into an Options value or an exit code, using CLI11. Most options are bound
 * straight to a field, so the defaults in Options hold for whatever is not given. Three values go
 * through locals first, because their fields must show whether the option was given. Checks and
 * relations between options are declared before the parse, which enforces them, so Application can
 * count on ranges and mode names when the options come from here.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/platform/Clock.h"

namespace ridgeshot {

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                                    std::ostream& err) {
    CLI::App app{"Ridgeshot, a single-player 3D military shooter.", "ridgeshot"};
    // The macro has to be a string literal, since it is joined to the text before it at compile
    // time.
    app.set_version_flag("--version", "ridgeshot " RIDGESHOT_VERSION);
    auto* headless = app.add_flag("--headless", options.headless, "Run without a window, with a fixed frame time");
    app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen (F11 toggles)");
    auto* windowed = app.add_flag("--windowed", options.windowed, "Never full screen, not even on the first launch");
    // The lookup by name needs --fullscreen to be registered already; get_option() throws for an
    // unknown name, and that would happen outside the try block below.
    windowed->excludes(app.get_option("--fullscreen"));
    app.add_flag("--offscreen", options.offscreen, "Draw into a hidden window (needs a display, e.g. Xvfb)");
    app.add_option("--screenshot", options.screenshot, "Write the frame after --frames N frames to a PNG and exit")
        ->type_name("FILE.png")
        ->excludes(headless);
    app.add_option("--script", options.script, "Run an automation script (- reads standard input)")
        ->type_name("FILE|-");
    app.add_option("--data-dir", options.dataDir, "Folder of the saved progress and settings")->type_name("DIR");
    // Read into a local and copied after the parse only if the option was given. That keeps --seed
    // 0, which sets the field to 0, apart from no seed at all.
    uint32_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator")->type_name("N");
    app.add_option("--scene", options.scene, "First scene: a name, a build index or a .json path (default 0)")
        ->type_name("NAME|PATH");
    float seconds = 0.0f;
    int frames = 0;
    auto* secondsOption = app.add_option("--seconds", seconds, "Run this much game time after the first scene")
                              ->type_name("S")
                              ->check(CLI::NonNegativeNumber);
    auto* framesOption = app.add_option("--frames", frames, "Run this many frames after the first scene")
                             ->type_name("N")
                             ->check(CLI::NonNegativeNumber);
    // One bound at most: `--seconds 5 --frames 300` is refused. Zero passes both checks, and then
    // the bound is set but adds no frames.
    secondsOption->excludes(framesOption);
    app.add_option("--frame-time", options.frameTime, "Fixed frame time of a headless run (default 1/60)")
        ->type_name("S")
        ->check(CLI::PositiveNumber);
    app.add_option("--content", options.contentDir, "Content folder (default $RIDGESHOT_CONTENT or the source's)")
        ->type_name("DIR");
    app.add_flag("--debug-keys", options.debugKeys,
                 "Testers' keys: Space turns every soldier to shoot, S sends every gunship to attack");
    // The match is case-sensitive, so `Online` is refused. The check does not run when the option
    // is absent, and the field then stays empty for startNetwork() to choose the mode.
    app.add_option("--network", options.network, "What the reachability check says (default auto: an interface "
                                                  "other than loopback is up; online with --serve-config)")
        ->type_name("online|offline|auto")
        ->check(CLI::IsMember({"online", "offline", "auto"}));
    auto* fileHost = app.add_option("--config-host", options.fileHost,
                                    "Base address of the file host of the remote configuration, its pictures and "
                                    "pages (default http://127.0.0.1:47600)")
                         ->type_name("URL")
                         ->check(CLI::Validator(
                             [](const std::string& url) {
                                 return url.starts_with("http://") || url.starts_with("https://")
                                            ? std::string()
                                            : "expected an http:// or https:// address, got " + url;
                             },
                             "URL"));
    // Excludes --config-host because startNetwork() makes the served host's own address the file
    // host, which would replace the one given.
    app.add_option("--serve-config", options.serveConfig,
                   "Serve this folder on a loopback config host inside the game and fetch the configuration from it "
                   "(implies --network online)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory)
        ->excludes(fileHost);
    app.add_option("--clock", options.clock,
                   "The game's moment at the start, e.g. 2027-01-01T10:00:00Z (time runs on from it)")
        ->type_name("ISO")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // The parsed moment is dropped here and only the text is kept; Application parses
                // it again when it sets the clock. The reason for a failure becomes the error
                // shown to the user.
                std::string why;
                return engine::platform::parseIsoMoment(text, &why) ? std::string() : why;
            },
            "ISO"));
    app.add_flag("--deliver-notifications", options.deliverNotifications,
                 "Show the reminders that fell due since the last run (desktop notifier), then end");
    auto* bot = app.add_option("--bot", options.bot,
                               "Play one level headless with the bot, printing its progress (the game's log stays "
                               "quiet)")
                    ->type_name("MODE")
                    ->check(CLI::IsMember({"career", "challenge", "freeworld", "team"}));
    // needs(bot) makes `--level 7` without --bot an error instead of a silently ignored option.
    // Both ends of the range are allowed. The help text repeats the default held in Options, so
    // the two must be changed together; the same goes for the bot options below.
    app.add_option("--level", options.level, "The bot's level (default 1)")
        ->type_name("N")
        ->check(CLI::Range(1, 200))
        ->needs(bot);
    app.add_option("--enemies", options.enemies, "The bot's free world: enemies, 3 to 20 (default 5)")
        ->type_name("N")
        ->check(CLI::Range(3, 20))
        ->needs(bot);
    app.add_option("--difficulty", options.difficulty, "The bot's free world: 0 easy, 1 medium, 2 hard (default 0)")
        ->type_name("D")
        ->check(CLI::Range(0, 2))
        ->needs(bot);
    app.add_option("--bot-seconds", options.botSeconds, "Game time before the bot gives up (default 600)")
        ->type_name("S")
        ->check(CLI::PositiveNumber)
        ->needs(bot);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive here as exceptions, with code 0. exit() prints the text
        // or the error, and CLI11's various failure codes are folded into 2, the code documented
        // for a bad command line.
        const int code = app.exit(e, out, err);
        return code == 0 ? 0 : 2;
    }
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    if (secondsOption->count() > 0) {
        options.seconds = seconds;
    }
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    return std::nullopt;
}

}  // namespace ridgeshot
