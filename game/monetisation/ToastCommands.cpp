// `expect toast "TEXT"`, beside the engine's own expectations.

#include "engine/console/Console.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/monetisation/ToastHandler.h"

namespace game {
namespace {

// The count includes the word "toast" itself, so exactly one text must follow it. The comparison
// is exact, case and spaces included.
bool expectToast(engine::CommandContext& ctx) {
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    const std::string& wanted = ctx.arg(1).text;
    if (ToastHandler::LastToast == wanted) {
        return true;
    }
    // An empty LastToast is reported as no toast, which keeps it apart from a wrong text in the
    // failure message.
    const std::string actual =
        ToastHandler::LastToast.empty() ? std::string("no toast") : "toast \"" + ToastHandler::LastToast + "\"";
    return ctx.expectationFailed("expected toast \"" + wanted + "\", got " + actual);
}

}  // namespace

// Wraps the engine's "expect" handler, so it has to run after the engine has installed its own:
// the handler is captured here by value and not looked up again later.
void addMonetisationCommands(engine::Console& console) {
    engine::CommandHandler engineExpect = console.handlerOf("expect");
    const std::string* usage = console.usageOf("expect");
    std::string fullUsage = (usage != nullptr ? *usage + " | " : std::string()) + "expect toast \"TEXT\"";
    console.addCommand("expect", std::move(fullUsage), [engineExpect](engine::CommandContext& ctx) {
        // A quoted "toast" is left to the engine's handler.
        if (ctx.argCount() >= 1 && !ctx.arg(0).quoted && ctx.arg(0).text == "toast") {
            return expectToast(ctx);
        }
        return engineExpect ? engineExpect(ctx) : ctx.fail("expect: no engine expectations installed");
    });
}

}  // namespace game
