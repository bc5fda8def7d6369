#include "engine/platform/WebCommands.h"

#include <ostream>

#include "engine/console/Console.h"
#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

Platform* platformOf(CommandContext& ctx) {
    Platform* platform = Platform::of(ctx.world());
    if (platform == nullptr) {
        ctx.fail("this world has no platform services");
    }
    return platform;
}

bool netCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(0, 1)) {
        return false;
    }
    Platform* platform = platformOf(ctx);
    if (platform == nullptr) {
        return false;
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
    console.addCommand("net", "net [online|offline|auto]", netCommand);
    CommandHandler expect = console.handlerOf("expect");
    const std::string usage = (console.usageOf("expect") != nullptr ? *console.usageOf("expect") : std::string()) +
                              " | expect opened \"URL\"";
    console.addCommand("expect", usage, [expect](CommandContext& ctx) {
        if (ctx.argCount() >= 1 && !ctx.arg(0).quoted && ctx.arg(0).text == "opened") {
            return expectOpened(ctx);
        }
        return expect ? expect(ctx) : ctx.wrongArguments();
    });
}

}  // namespace engine::platform
