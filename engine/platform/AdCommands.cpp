// `ad ...`: how a script plays the simulated advert network: its fill, and how the video on screen ends.

#include "engine/console/Console.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace engine::platform {
namespace {

bool fillCommand(CommandContext& ctx, SimulatedAdNetwork& ads) {
    if (ctx.argCount() != 3 || ctx.arg(1).text != "video") {
        return ctx.wrongArguments();
    }
    const std::string& state = ctx.arg(2).text;
    if (state != "on" && state != "off") {
        return ctx.fail("expected on or off, got " + state);
    }
    ads.setVideoFill(state == "on");
    return true;
}

bool endVideoCommand(CommandContext& ctx, SimulatedAdNetwork& ads, const std::string& verb) {
    if (ctx.argCount() != 1) {
        return ctx.wrongArguments();
    }
    const bool ended = verb == "finish" ? ads.finish() : verb == "skip" ? ads.skip() : ads.close();
    if (!ended) {
        return ctx.fail("ad " + verb + ": no video advert is showing");
    }
    return true;
}

bool adCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 3)) {
        return false;
    }
    Platform* platform = Platform::of(ctx.world());
    SimulatedAdNetwork* ads = platform != nullptr ? platform->simulatedAds() : nullptr;
    if (ads == nullptr) {
        return ctx.fail("ad: the simulated advert network is not installed");
    }
    const std::string& verb = ctx.arg(0).text;
    if (verb == "fill") {
        return fillCommand(ctx, *ads);
    }
    if (verb == "finish" || verb == "skip" || verb == "close") {
        return endVideoCommand(ctx, *ads, verb);
    }
    return ctx.wrongArguments();
}

}  // namespace

void addPlatformCommands(Console& console) {
    console.addCommand("ad", "ad fill video on|off | ad finish | ad skip | ad close", adCommand);
}

}  // namespace engine::platform
