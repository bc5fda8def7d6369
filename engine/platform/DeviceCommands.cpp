/*
 * Script and console commands that drive and check the platform services. Each handler gets the
 * Platform from its context, then prints state, changes it, or compares it with what the script
 * expects; a false result means the command failed. The handlers keep no state of their own, so
 * everything they show or change lives in the services. "expect" is layered: addDeviceCommands
 * takes the handler already registered under that name and wraps it, and a first word that is not
 * one of the five device checks goes on to the earlier handler.
 */
#include "engine/platform/DeviceCommands.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/console/Console.h"
#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

// Takes no arguments or exactly two. The range check alone would let one through, as in "clock
// set", so the count is tested again before arg(1) is read.
bool clockCommand(CommandContext& ctx) {
    Platform* platform = platformOf(ctx);
    if (platform == nullptr || !ctx.requireArgs(0, 2)) {
        return false;
    }
    Clock& clock = platform->clock();
    if (ctx.argCount() == 0) {
        ctx.out() << formatUtc(clock.now()) << " (" << formatLocal(clock.now()) << ")\n";
        return true;
    }
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    // Both parsers put their reason here, and it becomes the text of the failure.
    std::string why;
    if (ctx.arg(0).text == "set") {
        const auto moment = parseIsoMoment(ctx.arg(1).text, &why);
        if (!moment) {
            return ctx.fail(why);
        }
        clock.set(*moment);
        return true;
    }
    if (ctx.arg(0).text == "advance") {
        const auto span = parseSpan(ctx.arg(1).text, &why);
        if (!span) {
            return ctx.fail(why);
        }
        clock.advance(*span);
        return true;
    }
    return ctx.wrongArguments();
}

// Fractional hours from `now` to the reminder: 90 minutes ahead gives 1.5, and a moment already
// past gives a negative number. Callers round it.
double hoursAhead(const Reminder& r, WallTime now) {
    return std::chrono::duration<double, std::ratio<3600>>(r.fireAt - now).count();
}

bool notificationsCommand(CommandContext& ctx) {
    Platform* platform = platformOf(ctx);
    if (platform == nullptr || !ctx.requireArgs(0, 1)) {
        return false;
    }
    Notifications& n = platform->notifications();
    // Read once, so that every line of the listing is measured from the same moment.
    const WallTime now = platform->clock().now();
    if (ctx.argCount() == 1) {
        if (ctx.arg(0).text != "deliver") {
            return ctx.wrongArguments();
        }
        // Due is judged by the platform's clock, so a script can move it with "clock advance 2d"
        // and then deliver whatever fell due in between.
        ctx.out() << n.deliverDue(now) << " delivered\n";
        return true;
    }
    ctx.out() << n.scheduled().size() << " scheduled\n";
    for (const Reminder& r : n.scheduled()) {
        // Lines come in the order the schedule holds them, not by time. Hours are rounded to the
        // nearest: a reminder 3 h 59 min away shows as +4h.
        ctx.out() << r.id << " " << formatUtc(r.fireAt) << " +" << std::lround(hoursAhead(r, now)) << "h \""
                  << r.title << "\" \"" << r.message << "\"\n";
    }
    return true;
}

bool socialCommand(CommandContext& ctx) {
    Platform* platform = platformOf(ctx);
    if (platform == nullptr || !ctx.requireArgs(0, 2)) {
        return false;
    }
    Social& social = platform->social();
    if (ctx.argCount() == 0) {
        ctx.out() << (social.initialized() ? "initialised" : "not initialised") << ", "
                  << (social.loggedIn() ? "logged in" : "logged out")
                  << (social.loginPending() ? ", a login waits for its answer" : "") << "\n";
        return true;
    }
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    // An "init" with any other second word falls through and is refused below, because its first
    // word is not "login".
    if (ctx.arg(0).text == "init" && (ctx.arg(1).text == "ok" || ctx.arg(1).text == "fail")) {
        social.setInitFails(ctx.arg(1).text == "fail");
        return true;
    }
    const auto answer = parseLoginAnswer(ctx.arg(1).text);
    if (ctx.arg(0).text != "login" || !answer) {
        return ctx.wrongArguments();
    }
    // A waiting request gets the answer now; otherwise the next one will.
    if (social.loginPending()) {
        social.answerLogin(*answer);
    } else {
        social.setAnswerInAdvance(answer);
    }
    return true;
}

// The word "notifications" is itself arg(0), so COUNT is arg(1) and the two optional hours are
// arg(2) and arg(3). One hour without the other is refused.
bool expectNotifications(CommandContext& ctx, Platform& platform) {
    if (ctx.argCount() != 2 && ctx.argCount() != 4) {
        return ctx.wrongArguments();
    }
    int32_t count = 0;
    int32_t first = 0;
    int32_t last = 0;
    if (!ctx.integer(ctx.arg(1), count) ||
        (ctx.argCount() == 4 && (!ctx.integer(ctx.arg(2), first) || !ctx.integer(ctx.arg(3), last)))) {
        return false;
    }
    const auto& list = platform.notifications().scheduled();
    // Compares by value across signedness. With a plain != a negative count would first turn into
    // a huge unsigned number.
    if (std::cmp_not_equal(list.size(), count)) {
        return ctx.expectationFailed("expected " + std::to_string(count) + " reminders, got " +
                                     std::to_string(list.size()));
    }
    // minmax needs at least one element, so an empty list must stop here. With a matching count of
    // 0 the hours, if given, are not compared.
    if (ctx.argCount() == 2 || list.empty()) {
        return true;
    }
    const WallTime now = platform.clock().now();
    // Finds the earliest and latest by moment, since the schedule's own order says nothing about
    // time.
    const auto [soonest, latest] = std::ranges::minmax(list, {}, &Reminder::fireAt);
    // Whole hours keep a script independent of minutes: reminders 23 h 40 min and 48 h 10 min
    // ahead satisfy "24 48".
    const long firstHours = std::lround(hoursAhead(soonest, now));
    const long lastHours = std::lround(hoursAhead(latest, now));
    if (firstHours != first || lastHours != last) {
        return ctx.expectationFailed("expected reminders from +" + std::to_string(first) + " h to +" +
                                     std::to_string(last) + " h, got +" + std::to_string(firstHours) + " h to +" +
                                     std::to_string(lastHours) + " h");
    }
    return true;
}

// A line break in what was shared is written \\n in a script ("All New Exciting Game\\nhttps://...").
std::string scriptForm(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
}

// Passes if any share of the run matches both title and text, not just the latest. The failure
// message quotes only the last one.
bool expectShared(CommandContext& ctx, Platform& platform) {
    if (ctx.argCount() != 3) {
        return ctx.wrongArguments();
    }
    const auto& shares = platform.share().shares();
    const bool found = std::ranges::any_of(
        shares, [&](const Shared& s) { return s.title == ctx.arg(1).text && scriptForm(s.text) == ctx.arg(2).text; });
    if (found) {
        return true;
    }
    return ctx.expectationFailed("expected shared \"" + ctx.arg(1).text + "\" \"" + ctx.arg(2).text + "\", got " +
                                 (shares.empty() ? std::string("nothing shared")
                                                 : "\"" + shares.back().title + "\" \"" + scriptForm(shares.back().text) + "\""));
}

bool expectClipboard(CommandContext& ctx, Platform& platform) {
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    // Converted before comparing because a script's argument holds a line break as the two
    // characters backslash and n.
    const std::string actual = scriptForm(platform.share().clipboard());
    if (actual == ctx.arg(1).text) {
        return true;
    }
    return ctx.expectationFailed("expected clipboard \"" + ctx.arg(1).text + "\", got \"" + actual + "\"");
}

// Tells "never" from "off" by the request history: fullScreen() is false in both cases, but after
// on and then off the list holds two requests and the answer is "off".
bool expectFullScreen(CommandContext& ctx, Platform& platform) {
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    const Device& device = platform.device();
    const std::string actual = device.fullScreenRequests().empty() ? "never" : device.fullScreen() ? "on" : "off";
    if (actual == ctx.arg(1).text) {
        return true;
    }
    return ctx.expectationFailed("expected fullscreen " + ctx.arg(1).text + ", got " + actual);
}

// The argument must equal a whole recorded call, in the form "name(argument)". Any call of the run
// counts, while the failure message shows the last.
bool expectActivity(CommandContext& ctx, Platform& platform) {
    if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    const auto& calls = platform.device().activityCalls();
    if (std::ranges::find(calls, ctx.arg(1).text) != calls.end()) {
        return true;
    }
    return ctx.expectationFailed("expected activity \"" + ctx.arg(1).text + "\", got " +
                                 (calls.empty() ? std::string("no call") : "\"" + calls.back() + "\""));
}

using Expectation = bool (*)(CommandContext&, Platform&);

// Null means the word is not a device check, and the caller then tries the earlier "expect"
// handler. A quoted word is taken as data, never as a keyword, so "shared" in quotes also goes to
// the earlier handler.
Expectation expectationNamed(const Token& word) {
    if (word.quoted) {
        return nullptr;
    }
    if (word.text == "notifications") {
        return expectNotifications;
    }
    if (word.text == "shared") {
        return expectShared;
    }
    if (word.text == "clipboard") {
        return expectClipboard;
    }
    if (word.text == "fullscreen") {
        return expectFullScreen;
    }
    return word.text == "activity" ? expectActivity : nullptr;
}

}  // namespace

// Call this after the console's own "expect" is registered, because the handler to wrap is fetched
// here once. One registered later under the same name is not picked up by this wrapper.
void addDeviceCommands(Console& console) {
    console.addCommand("clock", "clock | clock set ISO | clock advance SPAN (3h59m, -48h, 90s, 2d)", clockCommand);
    console.addCommand("notifications", "notifications | notifications deliver", notificationsCommand);
    console.addCommand("social", "social | social login accept|cancel|fail | social init ok|fail", socialCommand);
    // Held as a copy, so the wrapper still reaches the earlier handler after its own registration
    // under the same name.
    CommandHandler expect = console.handlerOf("expect");
    const std::string usage =
        (console.usageOf("expect") != nullptr ? *console.usageOf("expect") : std::string()) +
        " | expect notifications COUNT [FIRST_HOURS LAST_HOURS] | expect shared \"TITLE\" \"TEXT\" | expect "
        "clipboard \"TEXT\" | expect fullscreen on|off|never | expect activity \"CALL\"";
    console.addCommand("expect", usage, [expect](CommandContext& ctx) {
        // The count is checked first so that a bare "expect" never reads arg(0); it goes to the
        // earlier handler, or is refused when there was none.
        const Expectation own = ctx.argCount() >= 1 ? expectationNamed(ctx.arg(0)) : nullptr;
        if (own == nullptr) {
            return expect ? expect(ctx) : ctx.wrongArguments();
        }
        Platform* platform = platformOf(ctx);
        return platform != nullptr && own(ctx, *platform);
    });
}

}  // namespace engine::platform
