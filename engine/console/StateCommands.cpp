/*
 * Implements the console commands that change or show state outside single objects: stored
 * preferences, static fields, the random seed, the loaded scene, simulated time and the log.
 * Handlers check the argument count, parse, validate, and only then change anything, so a rejected
 * line has no effect on that state. Commands with sub-verbs narrow the count again once the verb
 * is known. addBuiltinCommands is the entry point that registers help, this group and the object,
 * input and expect groups on a console.
 */
#include <charconv>
#include <ostream>

#include "engine/console/CommandGroups.h"
#include "engine/console/Console.h"
#include "engine/console/Targets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Asks for the stored kind first, so that the getter matching it is used. A missing key gives an
// empty Value, which describeValue prints as "missing".
Value prefsValue(const Prefs& prefs, std::string_view key) {
    switch (prefs.kindOf(key)) {
        case Prefs::Kind::Int: return Value(prefs.getInt(key));
        case Prefs::Kind::Float: return Value(prefs.getFloat(key));
        case Prefs::Kind::String: return Value(prefs.getString(key));
        case Prefs::Kind::Missing: break;
    }
    return Value();
}

namespace {

// The trailing blank is part of the word: a stored int 3 prints as "int 3", while a missing key
// gets no prefix and prints just "missing".
const char* kindWord(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int: return "int ";
        case ValueKind::Float: return "float ";
        case ValueKind::String: return "string ";
        default: return "";
    }
}

// Reports the failure itself, so a caller that gets null only has to return false.
Prefs* store(CommandContext& ctx) {
    Prefs* prefs = Prefs::current();
    if (prefs == nullptr) {
        ctx.fail("no key-value store is open");
    }
    return prefs;
}

bool prefsSet(CommandContext& ctx, Prefs& prefs) {
    // The count includes the verb: set, kind, key and value.
    if (!ctx.requireArgs(4, 4)) {
        return false;
    }
    const std::string& kind = ctx.arg(1).text;
    const std::string& key = ctx.arg(2).text;
    const Token& text = ctx.arg(3);
    // A string is stored exactly as the word reads. The other two kinds are parsed first, and the
    // store is written only when that succeeds.
    if (kind == "string") {
        prefs.setString(key, text.text);
        return true;
    }
    if (kind == "int") {
        int32_t v = 0;
        if (!ctx.integer(text, v)) {
            return false;
        }
        prefs.setInt(key, v);
        return true;
    }
    if (kind == "float") {
        float v = 0.0f;
        if (!ctx.number(text, v)) {
            return false;
        }
        prefs.setFloat(key, v);
        return true;
    }
    return ctx.fail("prefs set: the kind is int, float or string, not \"" + kind + "\"");
}

bool prefsCommand(CommandContext& ctx) {
    // Wide enough for the shortest form, delete-all alone, and the longest, set with its three
    // operands. Each verb then checks its own exact count.
    if (!ctx.requireArgs(1, 4)) {
        return false;
    }
    Prefs* prefs = store(ctx);
    if (prefs == nullptr) {
        return false;
    }
    const std::string& verb = ctx.arg(0).text;
    // The store is already known to be open here, which lets prefsSet take it by reference.
    if (verb == "set") {
        return prefsSet(ctx, *prefs);
    }
    if (verb == "get") {
        if (!ctx.requireArgs(2, 2)) {
            return false;
        }
        const Value v = prefsValue(*prefs, ctx.arg(1).text);
        ctx.out() << "prefs " << ctx.arg(1).text << " = " << kindWord(v.kind()) << describeValue(v) << '\n';
        return true;
    }
    if (verb == "delete") {
        if (!ctx.requireArgs(2, 2)) {
            return false;
        }
        prefs->deleteKey(ctx.arg(1).text);
        return true;
    }
    if (verb == "delete-all") {
        if (!ctx.requireArgs(1, 1)) {
            return false;
        }
        prefs->deleteAll();
        return true;
    }
    return ctx.wrongArguments();
}

bool staticCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(2, 3)) {
        return false;
    }
    const std::string& verb = ctx.arg(0).text;
    // The verb is checked before the exact count, so an unknown verb is reported as wrong usage
    // and not treated as a set that lacks its value.
    if (verb != "get" && verb != "set") {
        return ctx.wrongArguments();
    }
    if (!ctx.requireArgs(verb == "get" ? 2 : 3, verb == "get" ? 2 : 3)) {
        return false;
    }
    std::string reason;
    // The lookup fills the reason on failure and serves both verbs, so an unknown class or name
    // reads the same for get and set.
    const StaticInfo* info = findStatic(ctx.arg(1).text, reason);
    if (info == nullptr) {
        return ctx.fail(reason);
    }
    if (verb == "get") {
        ctx.out() << "static " << ctx.arg(1).text << " = " << formatValue(info->get()) << '\n';
        return true;
    }
    Value v;
    if (!ctx.value(ctx.arg(2), info->desc, v)) {
        return false;
    }
    // Text that parses as the static's kind can still be refused by its setter, so the result has
    // to be checked.
    if (!info->set(v)) {
        return ctx.fail("the value " + formatValue(v) + " does not fit " + ctx.arg(1).text);
    }
    return true;
}

bool staticsCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    if (ctx.arg(0).text != "reset") {
        return ctx.wrongArguments();
    }
    resetStatics();
    return true;
}

bool seedCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    const std::string& text = ctx.arg(0).text;
    uint32_t seed = 0;
    // from_chars takes no sign for an unsigned type and reports overflow, so "-1" and "4294967296"
    // both fail.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // The end has to be reached as well: "12x" converts to 12 without an error but stops at the x.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return ctx.fail("expected a seed from 0 to 4294967295, got \"" + text + "\"");
    }
    Random::seed(seed);
    return true;
}

bool loadCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    SceneManager* scenes = ctx.world().system<SceneManager>();
    if (scenes == nullptr) {
        return ctx.fail("the world has no scene manager");
    }
    ContentError error;
    // On failure the command returns before the frame is stepped, so the world does not advance.
    if (!scenes->loadScene(ctx.arg(0).text, &error)) {
        return ctx.fail(error.message());
    }
    // The scene's first frame: its components have started when the next line runs.
    ctx.world().stepFrames(1);
    return true;
}

bool nonNegative(CommandContext& ctx, float& out) {
    if (!ctx.number(ctx.arg(0), out)) {
        return false;
    }
    // Zero is allowed. NaN fails the comparison and is rejected along with negative numbers.
    return out >= 0.0f || ctx.fail("expected a number of at least 0, got " + ctx.arg(0).text);
}

bool stepCommand(CommandContext& ctx) {
    float seconds = 0.0f;
    // The count is checked first because nonNegative reads argument 0.
    if (!ctx.requireArgs(1, 1) || !nonNegative(ctx, seconds)) {
        return false;
    }
    ctx.world().stepSeconds(seconds);
    return true;
}

bool framesCommand(CommandContext& ctx) {
    int32_t frames = 0;
    if (!ctx.requireArgs(1, 1) || !ctx.integer(ctx.arg(0), frames)) {
        return false;
    }
    if (frames < 0) {
        return ctx.fail("expected a number of frames of at least 0, got " + ctx.arg(0).text);
    }
    ctx.world().stepFrames(frames);
    return true;
}

bool timescaleCommand(CommandContext& ctx) {
    float scale = 0.0f;
    if (!ctx.requireArgs(1, 1) || !ctx.number(ctx.arg(0), scale)) {
        return false;
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(scale >= 0.0f && scale <= Time::kMaximumScale)) {
        return ctx.fail("time scale " + ctx.arg(0).text + " is outside 0..100 (0 pauses, 1 is normal speed)");
    }
    ctx.world().time().timeScale = scale;
    return true;
}

bool logCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    const std::string& verb = ctx.arg(0).text;
    if (verb == "clear") {
        Log::clearCaptured();
    } else if (verb == "on" || verb == "off") {
        // Both words share this branch; the comparison yields true for "on" and false for "off".
        Log::setEnabled(verb == "on");
    } else {
        return ctx.wrongArguments();
    }
    return true;
}

}  // namespace

void addStateCommands(Console& console) {
    console.addCommand("seed", "seed N", seedCommand);
    console.addCommand("prefs", "prefs set int|float|string KEY VALUE | prefs get KEY | prefs delete KEY | "
                                "prefs delete-all", prefsCommand);
    console.addCommand("static", "static get Class.name | static set Class.name VALUE", staticCommand);
    console.addCommand("statics", "statics reset", staticsCommand);
    console.addCommand("load", "load SCENE (a name, a build index or a .json path)", loadCommand);
    console.addCommand("step", "step SECONDS", stepCommand);
    console.addCommand("frames", "frames N", framesCommand);
    console.addCommand("timescale", "timescale X", timescaleCommand);
    console.addCommand("log", "log clear|on|off", logCommand);
    // Takes no arguments, and asks the context to stop only after that was checked; the line
    // itself counts as a success.
    console.addCommand("quit", "quit", [](CommandContext& ctx) {
        if (!ctx.requireArgs(0, 0)) {
            return false;
        }
        ctx.stop();
        return true;
    });
}

namespace {

// `help` lists every command with its syntax, `help COMMAND` shows one: what a tester reads instead of the code.
bool helpCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(0, 1)) {
        return false;
    }
    const Console& console = ctx.console();
    if (ctx.argCount() == 1) {
        // The pointer is null for an unknown command, which is a failure here and not an empty
        // answer.
        const std::string* usage = console.usageOf(ctx.arg(0).text);
        if (usage == nullptr) {
            return ctx.fail("unknown command \"" + ctx.arg(0).text + "\" (help lists them)");
        }
        ctx.out() << *usage << '\n';
        return true;
    }
    for (const std::string& name : console.commandNames()) {
        // The names come from the same console, so each has a usage text and the pointer is used
        // without a test.
        ctx.out() << *console.usageOf(name) << '\n';
    }
    return true;
}

}  // namespace

void addBuiltinCommands(Console& console) {
    console.addCommand("help", "help [COMMAND]", helpCommand);
    addStateCommands(console);
    addObjectCommands(console);
    addInputCommands(console);
    addExpectCommands(console);
}

}  // namespace engine
