#pragma once
// The options of a `ridgeshot` run.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace ridgeshot {

struct Options {
    bool headless = false;
    std::string script;                  // empty: none; "-": standard input
    std::filesystem::path dataDir;       // the key-value store's folder; empty: Prefs::defaultDirectory()
    std::optional<uint32_t> seed;        // the engine's random generator; unset: its own default
    std::string scene;                   // the first scene (name, build index or .json path); empty: index 0
    std::optional<float> seconds;        // a bounded run: this much game time of fixed frames ...
    std::optional<int> frames;           // ... or this many frames
    float frameTime = 1.0f / 60.0f;      // the fixed frame time of headless runs
    std::filesystem::path contentDir;    // empty: $RIDGESHOT_CONTENT, else the source tree's content/
    bool debugKeys = false;              // the testers' keys (Space: every soldier shoots) are live
    // The bot (headless): plays one level of a mode and prints its progress and result.
    std::string bot;                     // empty: no bot; "career", "challenge", "freeworld" or "team"
    int level = 1;                       // the level it plays (career and challenge; team: the stored team level)
    int enemies = 5;                     // free world: how many enemies
    int difficulty = 0;                  // free world: 0 easy, 1 medium, 2 hard
    float botSeconds = 600.0f;           // of game time before the bot gives up
    // The window (runs without --headless).
    bool fullscreen = false;
    bool windowed = false;               // never full screen, not even the first launch's
    bool offscreen = false;              // a hidden window drawing into a framebuffer (still needs a display)
    std::filesystem::path screenshot;    // write the frame after --frames N frames to this PNG and exit
    // The network.
    std::string network;                 // online | offline | auto (empty: auto, online with --serve-config)
    std::string fileHost;                // the maker's file host (base URL); empty: the built-in one
    std::filesystem::path serveConfig;   // serve this folder on the loopback config host and use it as file host
    // The device.
    std::string clock;                   // the game's moment at the start (ISO 8601); empty: the system's
    bool deliverNotifications = false;   // show the reminders due since the last run, then end
    // Set by the windowed run once its window is open: pictures keep their pixels, links open in the browser.
    bool windowOpen = false;
};

/// Reads the command line into `options`. Returns an exit code when the run ends here: 0 after --help or
/// --version (printed to `out`), 2 for a bad command line (the reason printed to `err`).
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                                    std::ostream& err);

}  // namespace ridgeshot
