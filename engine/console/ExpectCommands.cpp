// `expect` and `until`: the checks of a script. Both read an expression (a field, a static, a key of the store,
// an object's activation, the clock or the log), compare it with a value and stop the run as a failed
// expectation when the comparison does not hold (at once, or after waiting `within` seconds of frames and
// for any scene still loading in the background).

#include <chrono>
#include <cmath>
#include <functional>

#include "engine/console/CommandGroups.h"
#include "engine/console/Console.h"
#include "engine/console/Targets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

enum class Check { Holds, Fails, Absent };

// A condition of a script line, evaluated again after every frame while `until` waits.
struct Condition {
    std::string text;  // "EXPR OP VALUE" as written, for the failure message
    // Holds or fails with the actual value in `actual`; Absent (with the reason in `actual`) when what the
    // expression reads is not there, such as an object not yet spawned.
    std::function<Check(std::string& actual)> check;
};

// What an expression reads. `desc` is unset for a key of the store, whose kind is known only when it is read.
struct Probe {
    std::string text;
    bool typed = true;
    bool typedWhenRead = false;  // an animator parameter: the value is read as the kind the parameter has
    TypeDesc desc;
    std::function<bool(Value& out, std::string& absent)> read;
};

std::string joinWritten(std::span<const Token> words) {
    std::string out;
    for (const Token& w : words) {
        out += (out.empty() ? "" : " ") + w.written();
    }
    return out;
}

// `enabled PATH:Type`: whether the object's component of that type is enabled (its own flag, whatever the
// object's activation).
bool enabledProbe(CommandContext& ctx, const std::string& operand, Probe& probe) {
    const auto colon = operand.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == operand.size()) {
        return ctx.fail("expected enabled PATH:Type, got \"" + operand + "\"");
    }
    const std::string path = operand.substr(0, colon);
    const TypeInfo* type = Registry::instance().find(operand.substr(colon + 1));
    if (type == nullptr || !type->isComponent) {
        return ctx.fail("unknown component type " + operand.substr(colon + 1));
    }
    World& world = ctx.world();
    probe.desc = TypeDesc{ValueKind::Bool};
    probe.read = [&world, path, type](Value& out, std::string& absent) {
        const GameObject* object = world.findPath(path);
        if (object == nullptr) {
            absent = "unknown object \"" + path + "\"";
            return false;
        }
        const Component* c = object->getComponent(*type);
        if (c == nullptr) {
            absent = "\"" + path + "\" has no " + type->name;
            return false;
        }
        out = Value(c->enabled());
        return true;
    };
    return true;
}

// Reads the expression starting at `words`; `used` is how many words it took.
bool parseProbe(CommandContext& ctx, std::span<const Token> words, Probe& probe, size_t& used) {
    const std::string& head = words[0].text;
    World& world = ctx.world();
    used = 1;
    if (!words[0].quoted && (head == "static" || head == "prefs" || head == "active" || head == "enabled")) {
        if (words.size() < 4) {  // the operand, the operator and the value must follow
            return ctx.wrongArguments();
        }
        used = 2;
    }
    probe.text = joinWritten(words.first(used));
    const std::string& operand = used == 2 ? words[1].text : head;
    if (used == 2 && head == "static") {
        std::string reason;
        const StaticInfo* info = findStatic(operand, reason);
        if (info == nullptr) {
            return ctx.fail(reason);
        }
        probe.desc = info->desc;
        probe.read = [info](Value& out, std::string&) {
            out = info->get();
            return true;
        };
        return true;
    }
    if (used == 2 && head == "prefs") {
        probe.typed = false;
        probe.read = [operand](Value& out, std::string& absent) {
            const Prefs* prefs = Prefs::current();
            if (prefs == nullptr) {
                absent = "no key-value store is open";
                return false;
            }
            out = prefsValue(*prefs, operand);
            return true;
        };
        return true;
    }
    if (used == 2 && head == "enabled") {
        return enabledProbe(ctx, operand, probe);
    }
    if (used == 2) {  // active PATH
        probe.desc = TypeDesc{ValueKind::Bool};
        probe.read = [&world, operand](Value& out, std::string& absent) {
            const GameObject* object = world.findPath(operand);
            if (object == nullptr) {
                absent = "unknown object \"" + operand + "\"";
                return false;
            }
            out = Value(object->activeInHierarchy());
            return true;
        };
        return true;
    }
    if (!words[0].quoted && head == "time") {
        probe.desc = TypeDesc{ValueKind::Float};
        probe.read = [&world](Value& out, std::string&) {
            out = Value(static_cast<float>(world.time().time));
            return true;
        };
        return true;
    }
    if (!words[0].quoted && head == "frame") {
        probe.desc = TypeDesc{ValueKind::Int};
        probe.read = [&world](Value& out, std::string&) {
            out = Value(static_cast<int32_t>(world.time().frameCount));
            return true;
        };
        return true;
    }
    if (head.find(':') == std::string::npos) {
        return ctx.fail("unknown expression \"" + head +
                        "\" (static C.n, prefs KEY, PATH:Type.field, active PATH, enabled PATH:Type, time, frame or "
                        "logged \"TEXT\")");
    }
    FieldTarget target;
    std::string reason;
    if (!target.resolve(head, reason)) {
        return ctx.fail(reason);
    }
    probe.desc = target.desc();
    probe.typed = target.typed();
    probe.typedWhenRead = !target.typed();
    probe.read = [&world, target](Value& out, std::string& absent) { return target.read(world, out, absent); };
    return true;
}

// The value an untyped expression (a key of the store) is compared with: a quoted word is a string, `missing`
// means no key, a number is a number and any other word a string.
Value untypedValue(const Token& word) {
    if (word.quoted) {
        return Value(word.text);
    }
    if (word.text == "missing") {
        return Value();
    }
    int32_t i = 0;
    float f = 0.0f;
    if (parseInt(word.text, i)) {
        return Value(i);
    }
    if (parseFloat(word.text, f)) {
        return Value(f);
    }
    return Value(word.text);
}

bool parseComparison(CommandContext& ctx, std::span<const Token> words, Condition& out) {
    Probe probe;
    size_t used = 0;
    if (!parseProbe(ctx, words, probe, used)) {
        return false;
    }
    if (words.size() != used + 2) {
        return ctx.wrongArguments();
    }
    CompareOp op = CompareOp::Equal;
    if (!parseCompareOp(words[used].text, op)) {
        return ctx.fail("unknown comparison \"" + words[used].text + "\" (== != < <= > >= ~=)");
    }
    const Token& word = words[used + 1];
    out.text = probe.text + " " + opText(op) + " " + word.written();
    if (probe.typedWhenRead) {
        out.check = [read = std::move(probe.read), op, word, &world = ctx.world()](std::string& actual) {
            Value v;
            if (!read(v, actual)) {
                return Check::Absent;
            }
            actual = describeValue(v);
            const TypeDesc desc{v.kind() == ValueKind::Int ? ValueKind::Float : v.kind()};
            Value expected;
            std::string reason;
            if (!opApplies(op, v.kind()) || !parseValue(word.text, desc, world, expected, reason)) {
                actual += " (" + std::string(opText(op)) + " " + word.written() + " does not compare with it)";
                return Check::Fails;
            }
            return compareValues(v, op, expected) ? Check::Holds : Check::Fails;
        };
        return true;
    }
    Value expected;
    if (probe.typed) {
        if (!opApplies(op, probe.desc.kind)) {
            return ctx.fail(std::string(opText(op)) + " does not compare " + kindName(probe.desc.kind) + " values");
        }
        // An int is compared with any number: `expect ammo > 29.5` means what it says.
        const TypeDesc desc = probe.desc.kind == ValueKind::Int ? TypeDesc{ValueKind::Float} : probe.desc;
        if (!ctx.value(word, desc, expected)) {
            return false;
        }
    } else {
        expected = untypedValue(word);
        if (!opApplies(op, expected.kind())) {
            return ctx.fail(std::string(opText(op)) + " needs a number, got " + word.written());
        }
    }
    out.check = [read = std::move(probe.read), op, expected](std::string& actual) {
        Value v;
        if (!read(v, actual)) {
            return Check::Absent;
        }
        actual = describeValue(v);
        return compareValues(v, op, expected) ? Check::Holds : Check::Fails;
    };
    return true;
}

Condition loggedCondition(const Token& text) {
    return Condition{"logged " + Token{text.text, true}.written(), [needle = text.text](std::string& actual) {
                         actual = "no such line";
                         return Log::contains(needle) ? Check::Holds : Check::Fails;
                     }};
}

// `not logged "TEXT"`: no captured line holds TEXT (a secret that must never reach the log, say).
Condition notLoggedCondition(const Token& text) {
    return Condition{"not logged " + Token{text.text, true}.written(), [needle = text.text](std::string& actual) {
                         for (const std::string& line : Log::captured()) {
                             if (line.find(needle) != std::string::npos) {
                                 actual = "the line \"" + line + "\"";
                                 return Check::Fails;
                             }
                         }
                         return Check::Holds;
                     }};
}

bool isLogged(const Token& word) { return !word.quoted && word.text == "logged"; }
bool isNot(const Token& word) { return !word.quoted && word.text == "not"; }

bool report(CommandContext& ctx, const Condition& condition, Check result, const std::string& actual) {
    if (result == Check::Holds) {
        return true;
    }
    if (result == Check::Absent) {
        return ctx.fail(actual);
    }
    return ctx.expectationFailed("expected " + condition.text + ", got " + actual);
}

bool expectCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(2, 4)) {
        return false;
    }
    Condition condition;
    if (isLogged(ctx.arg(0))) {
        if (!ctx.requireArgs(2, 2)) {
            return false;
        }
        condition = loggedCondition(ctx.arg(1));
    } else if (isNot(ctx.arg(0)) && ctx.argCount() >= 2 && isLogged(ctx.arg(1))) {
        if (!ctx.requireArgs(3, 3)) {
            return false;
        }
        condition = notLoggedCondition(ctx.arg(2));
    } else if (!parseComparison(ctx, ctx.args(), condition)) {
        return false;
    }
    std::string actual;
    const Check result = condition.check(actual);
    return report(ctx, condition, result, actual);
}

// Fixed frames run far faster than the clock, so a scene read on a worker thread may still be loading when the
// frames of `within` are spent, by however many frames the machine's load makes it. While such a load is
// pending the wait goes on, frame by frame, until it is built and the condition has been checked once more,
// bounded by the clock (a sanitizer build on two busy cores needs seconds) rather than by a count of frames.
void waitForBackgroundLoads(World& world, const Condition& condition, Check& result, std::string& actual) {
    constexpr auto kLongestLoad = std::chrono::seconds(60);
    const SceneManager* scenes = world.system<SceneManager>();
    const auto giveUp = std::chrono::steady_clock::now() + kLongestLoad;
    while (result != Check::Holds && scenes != nullptr && scenes->loadingInBackground() &&
           std::chrono::steady_clock::now() < giveUp) {
        world.stepFrames(1);
        result = condition.check(actual);
    }
}

bool untilCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(4, 6)) {
        return false;
    }
    const auto args = ctx.args();
    const size_t n = args.size();
    if (args[n - 2].text != "within" || args[n - 2].quoted) {
        return ctx.wrongArguments();
    }
    float seconds = 0.0f;
    if (!ctx.number(args[n - 1], seconds)) {
        return false;
    }
    if (seconds < 0.0f) {
        return ctx.fail("expected a number of seconds of at least 0, got " + args[n - 1].text);
    }
    Condition condition;
    if (isLogged(args[0])) {
        if (n != 4) {
            return ctx.wrongArguments();
        }
        condition = loggedCondition(args[1]);
    } else if (!parseComparison(ctx, args.first(n - 2), condition)) {
        return false;
    }
    World& world = ctx.world();
    // As many fixed frames as `step SECONDS` would run.
    const float frameTime = world.frameTime();
    const int frames = frameTime > 0.0f ? static_cast<int>(std::ceil(seconds / frameTime - 1e-4)) : 0;
    std::string actual;
    Check result = condition.check(actual);
    for (int i = 0; i < frames && result != Check::Holds; ++i) {
        world.stepFrames(1);
        result = condition.check(actual);
    }
    waitForBackgroundLoads(world, condition, result, actual);
    // What was absent all along is a failed wait, not a bad line: the script waited for it to appear.
    if (result == Check::Absent) {
        result = Check::Fails;
    }
    return report(ctx, condition, result, actual);
}

}  // namespace

void addExpectCommands(Console& console) {
    console.addCommand("expect", "expect EXPR OP VALUE | expect logged \"TEXT\" | expect not logged \"TEXT\" "
                                 "(EXPR: static C.n, prefs KEY, PATH:Type.field, active PATH, enabled PATH:Type, "
                                 "time, frame; OP: == != < <= > >= ~=)",
                       expectCommand);
    console.addCommand("until", "until EXPR OP VALUE within SECONDS | until logged \"TEXT\" within SECONDS",
                       untilCommand);
}

}  // namespace engine
