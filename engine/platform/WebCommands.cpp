/*
 * Registers the `net` command and puts a wrapper around the existing `expect` handler so that it
 * also understands `opened`. The handlers look up the Platform through the command context and
 * then work on its services: reachability, the web requests with their main-thread queue, and the
 * record of accepted addresses. Failures are returned through the context's helpers, so a wrong
 * argument and an unmet expectation take the same path back to the console.
 */
#include "engine/platform/WebCommands.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/console/Console.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequests.h"

namespace engine::platform {
namespace {

// `net settle [SECONDS]`: a headless run's frames take no real time, so a reply that takes a few milliseconds
// would land at a different frame each run. This waits in real time, running no frame, until every request has
// ended and its completion has run (between frames, as always); at most SECONDS (default 30).
bool settleCommand(CommandContext& ctx, Platform& platform) {
    // The default stands when SECONDS is not given; 0.25 gives a limit of 250 ms.
    float seconds = 30.0f;
    if (ctx.argCount() == 2 && !ctx.number(ctx.arg(1), seconds)) {
        return false;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    // A completion may start another request; the count is read again on each pass, so follow-up
    // requests are waited for too.
    while (platform.web().inFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Completions run inside this drain, on this thread. A request counts as in flight until
        // its completion has run, so sleeping alone would never bring the count to zero.
        platform.queue().drain();
    }
    // Judged by the count, not by the clock: requests that ended in the last drain pass even when
    // the time is up.
    if (platform.web().inFlight() > 0) {
        return ctx.expectationFailed("expected the web requests to end within " + std::to_string(seconds) + " s, got " +
                                     std::to_string(platform.web().inFlight()) + " still open");
    }
    return true;
}

bool netCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(0, 2)) {
        return false;
    }
    Platform* platform = platformOf(ctx);
    if (platform == nullptr) {
        return false;
    }
    if (ctx.argCount() >= 1 && ctx.arg(0).text == "settle") {
        return settleCommand(ctx, *platform);
    }
    // Only `settle` takes a second argument, so `net offline 5` is refused here before the mode is
    // touched.
    if (ctx.argCount() == 2) {
        return ctx.wrongArguments();
    }
    Reachability& reach = platform->reachability();
    if (ctx.argCount() == 0) {
        ctx.out() << networkModeName(reach.mode()) << (reach.isReachable() ? " (reachable)" : " (unreachable)")
                  << "\n";
        return true;
    }
    const auto mode = parseNetworkMode(ctx.arg(0).text);
    if (!mode) {
        return ctx.fail("expected online, offline or auto, got " + ctx.arg(0).text);
    }
    reach.setMode(*mode);
    return true;
}

std::string openedList(const UrlOpener& urls) {
    if (urls.opened().empty()) {
        return "nothing opened";
    }
    std::string list;
    for (const std::string& url : urls.opened()) {
        list += (list.empty() ? "\"" : ", \"") + url + "\"";
    }
    return list;
}

bool expectOpened(CommandContext& ctx) {
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    Platform* platform = platformOf(ctx);
    if (platform == nullptr) {
        return false;
    }
    const std::string& url = ctx.arg(1).text;
    if (platform->urls().wasOpened(url)) {
        return true;
    }
    return ctx.expectationFailed("expected opened \"" + url + "\", got " + openedList(platform->urls()));
}

}  // namespace

void addWebCommands(Console& console) {
    console.addCommand("net", "net [online|offline|auto] | net settle [SECONDS]", netCommand);
    // The earlier handler is fetched before the name is registered again, and the lambda keeps its
    // own copy to pass the other forms on to.
    CommandHandler expect = console.handlerOf("expect");
    const std::string usage = (console.usageOf("expect") != nullptr ? *console.usageOf("expect") : std::string()) +
                              " | expect opened \"URL\"";
    console.addCommand("expect", usage, [expect](CommandContext& ctx) {
        // Only the bare word selects this form; a quoted "opened" goes to the earlier handler.
        if (ctx.argCount() >= 1 && !ctx.arg(0).quoted && ctx.arg(0).text == "opened") {
            return expectOpened(ctx);
        }
        return expect ? expect(ctx) : ctx.wrongArguments();
    });
}

}  // namespace engine::platform
