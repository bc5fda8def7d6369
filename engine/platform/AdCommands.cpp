// `ad ...`: how a script plays the simulated advert network: fill per kind, auto-complete, how the advert on
// screen ends, failures on demand, and `expect|until ad showing none|interstitial|video`.

#include <chrono>
#include <cmath>
#include <optional>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace engine::platform {
namespace {

// Matches the whole name, case included; an unknown one gives nothing, which fillCommand turns
// into an error.
std::optional<AdKind> kindNamed(const std::string& name) {
    if (name == "interstitial") {
        return AdKind::Interstitial;
    }
    if (name == "video") {
        return AdKind::Video;
    }
    if (name == "banner") {
        return AdKind::Banner;
    }
    return std::nullopt;
}

// Has no `banner`, although kindNamed accepts it: AdShowing covers full-screen adverts only.
std::optional<AdShowing> showingNamed(const std::string& name) {
    if (name == "none") {
        return AdShowing::None;
    }
    if (name == "interstitial") {
        return AdShowing::Interstitial;
    }
    if (name == "video") {
        return AdShowing::Video;
    }
    return std::nullopt;
}

// Gives back the words showingNamed reads, so a failure message names the state as a script would
// write it.
const char* showingName(AdShowing showing) {
    switch (showing) {
    case AdShowing::Interstitial:
        return "interstitial";
    case AdShowing::Video:
        return "video";
    case AdShowing::None:
        break;
    }
    return "none";
}

// `ad fill KIND on|off|P`: P a probability from 0 to 1, drawn from the seeded generator at each load.
bool fillCommand(CommandContext& ctx, SimulatedAdNetwork& ads) {
    // The verb itself is argument 0, so `ad fill video 0.3` counts three arguments.
    if (ctx.argCount() != 3) {
        return ctx.wrongArguments();
    }
    const auto kind = kindNamed(ctx.arg(1).text);
    if (!kind) {
        return ctx.fail("expected interstitial, video or banner, got " + ctx.arg(1).text);
    }
    const std::string& state = ctx.arg(2).text;
    float chance = 0.0f;
    // The words are tried before the number: `on` becomes 1, `off` becomes 0, and other text has
    // to parse as a float. The range test is written as a negated "inside" so that NaN, for which
    // both comparisons are false, is refused too.
    if (state == "on" || state == "off") {
        chance = state == "on" ? 1.0f : 0.0f;
    } else if (!parseFloat(state, chance) || !(chance >= 0.0f && chance <= 1.0f)) {
        return ctx.fail("expected on, off or a probability from 0 to 1, got " + state);
    }
    ads.setFill(*kind, AdFill{chance});
    return true;
}

// Accepts exactly `on` or `off` after the verb; `out` is written only on success, so the caller
// must look at the result first.
bool switchCommand(CommandContext& ctx, bool& out) {
    if (ctx.argCount() != 2 || (ctx.arg(1).text != "on" && ctx.arg(1).text != "off")) {
        return ctx.wrongArguments();
    }
    out = ctx.arg(1).text == "on";
    return true;
}

bool failNextCommand(CommandContext& ctx, SimulatedAdNetwork& ads) {
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    if (ctx.arg(1).text == "load") {
        ads.failNextLoad();
        return true;
    }
    if (ctx.arg(1).text == "show") {
        ads.failNextShow();
        return true;
    }
    return ctx.fail("expected load or show, got " + ctx.arg(1).text);
}

// Relies on adCommand to pass only finish, skip, close or click: the last branch takes whatever is
// left as a click. The network's own answer decides success, and a refusal is worded by verb,
// because finish and skip need a video while close and click need some advert on screen.
bool endAdvertCommand(CommandContext& ctx, SimulatedAdNetwork& ads, const std::string& verb) {
    if (ctx.argCount() != 1) {
        return ctx.wrongArguments();
    }
    const bool done = verb == "finish" ? ads.finish()
                      : verb == "skip" ? ads.skip()
                      : verb == "close" ? ads.close()
                                        : ads.click();
    if (!done) {
        return ctx.fail("ad " + verb + (verb == "finish" || verb == "skip" ? ": no video advert is showing"
                                                                           : ": no advert is showing"));
    }
    return true;
}

// Reports the failure itself when there is no platform or no simulated network, so a caller that
// gets null just returns false.
SimulatedAdNetwork* simulated(CommandContext& ctx) {
    Platform* platform = Platform::of(ctx.world());
    SimulatedAdNetwork* ads = platform != nullptr ? platform->simulatedAds() : nullptr;
    if (ads == nullptr) {
        ctx.fail("ad: the simulated advert network is not installed");
    }
    return ads;
}

bool adCommand(CommandContext& ctx) {
    // Only the outer bounds are checked here; each verb's handler checks its own exact count.
    if (!ctx.requireArgs(1, 3)) {
        return false;
    }
    SimulatedAdNetwork* ads = simulated(ctx);
    if (ads == nullptr) {
        return false;
    }
    const std::string& verb = ctx.arg(0).text;
    if (verb == "fill") {
        return fillCommand(ctx, *ads);
    }
    if (verb == "auto") {
        bool on = false;
        if (!switchCommand(ctx, on)) {
            return false;
        }
        ads->setAutoComplete(on);
        return true;
    }
    if (verb == "fail-next") {
        return failNextCommand(ctx, *ads);
    }
    if (verb == "finish" || verb == "skip" || verb == "close" || verb == "click") {
        return endAdvertCommand(ctx, *ads, verb);
    }
    return ctx.wrongArguments();
}

// Decides which `expect` and `until` lines belong to adverts. A quoted "ad" is left to the earlier
// command, and so is `ad showing` with no state after it, since three arguments are needed.
bool isAdShowing(const CommandContext& ctx) {
    return ctx.argCount() >= 3 && !ctx.arg(0).quoted && ctx.arg(0).text == "ad" && ctx.arg(1).text == "showing";
}

// The advert on screen against the wanted one; false with what is showing in `actual`.
bool showingHolds(CommandContext& ctx, AdShowing wanted, std::string& actual) {
    Platform* platform = Platform::of(ctx.world());
    // Reads the general network, not the simulated one, so these checks don't need the simulation
    // that `ad` does. With no platform nothing counts as showing, and `expect ad showing none`
    // holds.
    const AdShowing now = platform != nullptr ? platform->ads().showing() : AdShowing::None;
    actual = showingName(now);
    return now == wanted;
}

bool expectShowing(CommandContext& ctx) {
    if (ctx.argCount() != 3) {
        return ctx.wrongArguments();
    }
    const auto wanted = showingNamed(ctx.arg(2).text);
    if (!wanted) {
        return ctx.fail("expected none, interstitial or video, got " + ctx.arg(2).text);
    }
    std::string actual;
    if (showingHolds(ctx, *wanted, actual)) {
        return true;
    }
    return ctx.expectationFailed("expected ad showing " + ctx.arg(2).text + ", got ad showing " + actual);
}

// Steps the world itself until the wanted state appears or the time is used up, so game frames run
// inside this command.
bool untilShowing(CommandContext& ctx) {
    if (ctx.argCount() != 5 || ctx.arg(3).text != "within") {
        return ctx.wrongArguments();
    }
    const auto wanted = showingNamed(ctx.arg(2).text);
    if (!wanted) {
        return ctx.fail("expected none, interstitial or video, got " + ctx.arg(2).text);
    }
    float seconds = 0.0f;
    if (!ctx.number(ctx.arg(4), seconds)) {
        return false;
    }
    World& world = ctx.world();
    const float frameTime = world.frameTime();
    // Rounds the time up to whole frames: a quotient of 30.5 gives 31. The small subtraction keeps
    // float error from adding a frame, so 30.00001 gives 30. Without a positive frame time there
    // are no steps, only the check.
    const int frames = frameTime > 0.0f ? static_cast<int>(std::ceil(seconds / frameTime - 1e-4)) : 0;
    std::string actual;
    // The state is tested before each step, so one that already holds passes without moving the
    // world, even with 0 seconds.
    for (int i = 0; !showingHolds(ctx, *wanted, actual) && i < frames; ++i) {
        world.stepFrames(1);
    }
    if (showingHolds(ctx, *wanted, actual)) {
        return true;
    }
    return ctx.expectationFailed("expected ad showing " + ctx.arg(2).text + " within " + ctx.arg(4).text +
                                 " s, got ad showing " + actual);
}

// Wraps `expect` or `until` so that `ad showing ...` reads the network, everything else the command before.
void wrap(Console& console, const std::string& name, const std::string& usage, CommandHandler own) {
    // The earlier handler and usage have to be fetched before addCommand registers the new handler
    // under the same name.
    CommandHandler before = console.handlerOf(name);
    const std::string* old = console.usageOf(name);
    console.addCommand(name, (old != nullptr ? *old + " | " : std::string()) + usage,
                       [before, own](CommandContext& ctx) {
                           if (isAdShowing(ctx)) {
                               return own(ctx);
                           }
                           // With no earlier command of this name there is nothing to fall back
                           // on, so other forms count as wrong arguments.
                           return before ? before(ctx) : ctx.wrongArguments();
                       });
}

}  // namespace

// Call this after the general `expect` and `until` are registered, since wrap picks up whatever
// handlers exist at that moment.
void addPlatformCommands(Console& console) {
    console.addCommand("ad",
                       "ad fill interstitial|video|banner on|off|P | ad auto on|off | ad finish | ad skip | "
                       "ad close | ad click | ad fail-next load|show",
                       adCommand);
    wrap(console, "expect", "expect ad showing none|interstitial|video", expectShowing);
    wrap(console, "until", "until ad showing none|interstitial|video within SECONDS", untilShowing);
}

}  // namespace engine::platform
