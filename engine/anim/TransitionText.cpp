/*
 * Converts animator transitions to and from their one-line text. parseTransition splits the line
 * into words, takes the two states from the first and hands each later word to clause, which adds
 * one condition or setting to the transition being built. formatTransition writes the same
 * notation back, conditions first and then exit time, blend and self.
 */
#include "engine/anim/TransitionText.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// The words are views into the text, so they last only as long as it does. Runs of spaces and
// tabs, also at either end, yield no empty words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = text.find_first_not_of(" \t", i);
        if (start == std::string_view::npos) {
            break;
        }
        const size_t end = text.find_first_of(" \t", start);
        out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        i = end == std::string_view::npos ? text.size() : end;
    }
    return out;
}

bool number(std::string_view text, float& out) { return parseFloat(text, out); }

bool wholeNumber(std::string_view text, int32_t& out) { return parseInt(text, out); }

/// One clause after FROM>TO.
bool clause(std::string_view w, AnimatorTransition& t, std::string& why) {
    float f = 0.0f;
    if (w == "self") {
        t.canTransitionToSelf = true;
        return true;
    }
    // The keywords are tested before the parameter forms, so "exit=1" is never a comparison with a
    // parameter named exit, though "exit>1" is.
    if (w.starts_with("exit=")) {
        if (!number(w.substr(5), f) || f < 0.0f) {
            why = "expected a normalised time after exit=";
            return false;
        }
        t.exitAt(f);
        return true;
    }
    if (w.starts_with("blend=")) {
        if (!number(w.substr(6), f) || f < 0.0f) {
            why = "expected seconds after blend=";
            return false;
        }
        t.blend(f);
        return true;
    }
    // Only a plain "!dead" is a negation. "!x>1" falls through to the operator search, which stops
    // at the leading "!" and reports a missing parameter name.
    if (w.starts_with('!') && w.find_first_of("<>=") == std::string_view::npos) {
        if (w.size() == 1) {
            why = "expected a parameter after !";
            return false;
        }
        t.whenNot(std::string(w.substr(1)));
        return true;
    }
    const size_t op = w.find_first_of("<>=!");
    if (op == std::string_view::npos) {
        t.when(std::string(w));
        return true;
    }
    const std::string name(w.substr(0, op));
    if (name.empty()) {
        why = "expected a parameter before the comparison";
        return false;
    }
    const bool notEqual = w.substr(op).starts_with("!=");
    // In "hp!=3" the operator is at 2 and takes two characters, leaving "3"; in "speed>0.1" it is
    // at 5 and takes one, leaving "0.1".
    const std::string_view value = w.substr(op + (notEqual ? 2 : 1));
    int32_t n = 0;
    if (w[op] == '>' || w[op] == '<') {
        if (!number(value, f)) {
            why = std::string("expected a number after ") + w[op];
            return false;
        }
        w[op] == '>' ? t.whenGreater(name, f) : t.whenLess(name, f);
        return true;
    }
    if ((w[op] == '=' || notEqual) && wholeNumber(value, n)) {
        notEqual ? t.whenNotEqual(name, n) : t.whenEquals(name, n);
        return true;
    }
    why = "expected a whole number after " + std::string(notEqual ? "!=" : "=");
    return false;
}

std::string number(float f) { return formatValue(Value(f)); }

}  // namespace

bool parseTransition(std::string_view text, AnimatorTransition& out, std::string& error) {
    const std::vector<std::string_view> list = words(text);
    const size_t arrow = list.empty() ? std::string_view::npos : list[0].find('>');
    // Both states must stand in the first word with the arrow between them, so "Idle > Walk",
    // ">Walk" and "Idle>" are all refused.
    if (arrow == std::string_view::npos || arrow == 0 || arrow + 1 == list[0].size()) {
        error = "\"" + std::string(text) + "\": expected FROM>TO first (FROM * for any state)";
        return false;
    }
    // Built apart from the result, so a bad word leaves the caller's transition unchanged.
    AnimatorTransition t;
    const std::string_view from = list[0].substr(0, arrow);
    // An empty source state stands for any state; formatTransition turns it back into "*".
    t.from = from == "*" ? std::string() : std::string(from);
    t.to = std::string(list[0].substr(arrow + 1));
    for (size_t i = 1; i < list.size(); ++i) {
        std::string why;
        if (!clause(list[i], t, why)) {
            // Words are counted from 1 with FROM>TO as the first, so the first clause is word 2.
            error = "\"" + std::string(text) + "\": word " + std::to_string(i + 1) + " \"" + std::string(list[i]) +
                    "\": " + why;
            return false;
        }
    }
    out = std::move(t);
    return true;
}

std::string formatTransition(const AnimatorTransition& t) {
    std::string out = (t.from.empty() ? "*" : t.from) + ">" + t.to;
    for (const AnimatorCondition& c : t.conditions) {
        out += " ";
        switch (c.mode) {
            case AnimatorConditionMode::If: out += c.parameter; break;
            case AnimatorConditionMode::IfNot: out += "!" + c.parameter; break;
            case AnimatorConditionMode::Greater: out += c.parameter + ">" + number(c.threshold); break;
            case AnimatorConditionMode::Less: out += c.parameter + "<" + number(c.threshold); break;
            case AnimatorConditionMode::Equals:
                // The threshold is a float but the notation takes a whole number here. Rounding
                // writes 2.9999 as 3, where a plain cast would give 2.
                out += c.parameter + "=" + std::to_string(static_cast<int32_t>(std::lround(c.threshold)));
                break;
            case AnimatorConditionMode::NotEqual:
                out += c.parameter + "!=" + std::to_string(static_cast<int32_t>(std::lround(c.threshold)));
                break;
        }
    }
    // The flag decides, not the value, since an exit time of 0 is valid.
    if (t.hasExitTime) {
        out += " exit=" + number(t.exitTime);
    }
    if (t.duration > 0.0f) {
        out += " blend=" + number(t.duration);
    }
    if (t.canTransitionToSelf) {
        out += " self";
    }
    return out;
}

}  // namespace engine
