/*
 * Feeds scripted key presses, touches and wheel turns into the world's Input system. The handlers
 * share one shape: check the argument count, read and check the words, fetch Input, and only then
 * make a single call on it. A bad line therefore leaves the input as it was. Errors are reported
 * through the context where they are found, so the handlers then just return false.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/console/CommandGroups.h"
#include "engine/console/Console.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Compares without regard to case, so `space` matches "Space". The casts matter: tolower is
// undefined for a negative char, which a byte beyond ASCII can be.
bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The key names the desktop frontend reports (as SDL spells them), so that a misspelt key in a script is an
// error instead of a key nobody ever reads.
bool isKeyName(std::string_view key) {
    if (key.size() == 1) {
        // A one-character key must be a letter, a digit or one of the listed marks; a lone "F" is
        // settled here and never reaches the numbered names.
        return std::isalnum(static_cast<unsigned char>(key[0])) || std::string_view("'`,-./;=[]\\").find(key[0]) !=
                                                                         std::string_view::npos;
    }
    static constexpr std::string_view kNames[] = {
        "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
        "Left", "Right", "Up", "Down", "CapsLock", "PrintScreen", "ScrollLock", "Pause", "Numlock", "Menu",
        "Left Ctrl", "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
        "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter", "Keypad .", "Keypad =", "AC Back",
    };
    if (std::any_of(std::begin(kNames), std::end(kNames), [key](std::string_view n) { return sameLetters(n, key); })) {
        return true;
    }
    // Accepts a prefix followed by a number up to `last`. For "f12" the prefix "F" matches, the
    // digits "12" give n = 12, and 1 <= 12 <= 24 holds.
    const auto numbered = [key](std::string_view prefix, int last) {
        if (key.size() <= prefix.size() || !sameLetters(key.substr(0, prefix.size()), prefix)) {
            return false;
        }
        const std::string_view digits = key.substr(prefix.size());
        int n = -1;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest must be the number, so "F1x" is refused, as is a padded "F001" with its
        // three digits.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.size() > 2) {
            return false;
        }
        // Function keys start at 1 and keypad digits at 0: "F0" is refused, "Keypad 0" passes.
        return n >= (prefix == "F" ? 1 : 0) && n <= last;
    };
    return numbered("F", 24) || numbered("Keypad ", 9);
}

// Reports the missing system itself, so a caller that gets null returns without a second message.
Input* input(CommandContext& ctx) {
    Input* in = ctx.world().system<Input>();
    if (in == nullptr) {
        ctx.fail("the world has no input");
    }
    return in;
}

bool keyCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(2, 2)) {
        return false;
    }
    const std::string& verb = ctx.arg(0).text;
    const std::string& key = ctx.arg(1).text;
    if (verb != "down" && verb != "up" && verb != "tap") {
        return ctx.wrongArguments();
    }
    if (!isKeyName(key)) {
        return ctx.fail("unknown key \"" + key + "\" (keys are named as SDL names them: F, Space, Escape, "
                        "\"Left Ctrl\", ...)");
    }
    Input* in = input(ctx);
    if (in == nullptr) {
        return false;
    }
    // The key is passed on as the script spells it: `space` is accepted above and reaches Input in
    // lower case.
    if (verb == "down") {
        in->keyDown(key);
    } else if (verb == "up") {
        in->keyUp(key);
    } else {
        in->keyTap(key);
    }
    return true;
}

bool touchPhase(std::string_view verb, TouchPhase& out) {
    static constexpr std::pair<std::string_view, TouchPhase> kPhases[] = {
        {"begin", TouchPhase::Began},
        {"move", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary},
        {"end", TouchPhase::Ended},
        {"cancel", TouchPhase::Canceled},
    };
    for (const auto& [name, phase] : kPhases) {
        if (name == verb) {
            out = phase;
            return true;
        }
    }
    return false;
}

bool touchCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(4, 4)) {
        return false;
    }
    TouchPhase phase = TouchPhase::Began;
    if (!touchPhase(ctx.arg(0).text, phase)) {
        return ctx.wrongArguments();
    }
    int32_t id = 0;
    Vec2 position{0.0f};
    if (!ctx.integer(ctx.arg(1), id) || !ctx.number(ctx.arg(2), position.x) || !ctx.number(ctx.arg(3), position.y)) {
        return false;
    }
    Input* in = input(ctx);
    if (in == nullptr) {
        return false;
    }
    in->touch(id, phase, position);
    return true;
}

bool wheelCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    float notches = 0.0f;
    if (!ctx.number(ctx.arg(0), notches)) {
        return false;
    }
    Input* in = input(ctx);
    if (in == nullptr) {
        return false;
    }
    in->mouseWheel(notches);
    return true;
}

}  // namespace

void addInputCommands(Console& console) {
    console.addCommand("key", "key down|up|tap KEY", keyCommand);
    console.addCommand("wheel", "wheel NOTCHES (the mouse wheel; positive away from the player)", wheelCommand);
    // The verbs in this usage text mirror `kPhases`, so a new phase goes in both.
    console.addCommand("touch", "touch begin|move|stationary|end|cancel ID X Y (pixels of 1280x720)", touchCommand);
}

}  // namespace engine
