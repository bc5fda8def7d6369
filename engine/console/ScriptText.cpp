/*
 * Turns script text into words and typed values, and compares such values. tokenize cuts a line
 * into words, and parseValue picks a reader by the kind in the type description; lists come back
 * to parseValue for each element. References are looked up in the world that is passed in, so the
 * same text can give different results as the scene changes. A failing parse returns false with a
 * reason and leaves the output value unassigned. Nothing here keeps state between calls.
 */
#include "engine/console/ScriptText.h"

#include <cctype>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Escapes the same two characters that tokenize unescapes, quote and backslash, so quoted text
// reads back as the same word.
std::string quote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string expected(std::string_view what, std::string_view text) {
    return "expected " + std::string(what) + ", got " + quote(text);
}

// Splits "1, 2, 3" or "1 2 3" (optionally in parentheses) into numbers.
bool readNumbers(std::string_view text, std::vector<float>& out) {
    text = trim(text);
    // The size test comes first because front and back are undefined on an empty view. Parentheses
    // are removed only as a pair, so in "(1, 2" the bracket stays and the number fails to parse.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = trim(text.substr(1, text.size() - 2));
    }
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        // Blanks and commas are skipped as one run, so "1, 2", "1 2" and "1,,2" all give two
        // numbers.
        while (i < text.size() && (isBlank(text[i]) || text[i] == ',')) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != ',') {
            ++i;
        }
        // Reached when only separators were left, as after the last number in "1, 2, ". Empty text
        // succeeds with no numbers, which is why the callers check the count.
        if (start == i) {
            break;
        }
        float v = 0.0f;
        if (!parseFloat(text.substr(start, i - start), v)) {
            return false;
        }
        out.push_back(v);
    }
    return true;
}

bool hexByte(std::string_view s, float& out) {
    int v = 0;
    for (const char c : s) {
        // The cast matters because std::isdigit is undefined for negative char values. The -1
        // marks a character that is no hex digit.
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) {
            return false;
        }
        v = v * 16 + digit;
    }
    // Maps 0..255 to 0..1: "ff" is 15 * 16 + 15 = 255 and gives 1.0, "80" is 128 and gives about
    // 0.502.
    out = static_cast<float>(v) / 255.0f;
    return true;
}

bool parseColor(std::string_view text, Color& out, std::string& reason) {
    text = trim(text);
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // Channels are collected in a local, so a bad digit halfway leaves the caller's colour
        // untouched. Alpha starts at 1 and keeps that value for the six-digit form.
        Color c{0.0f, 0.0f, 0.0f, 1.0f};
        // The length is tested before any substr, which would throw if its start lay past the end.
        const bool ok = (hex.size() == 6 || hex.size() == 8) && hexByte(hex.substr(0, 2), c.r) &&
                        hexByte(hex.substr(2, 2), c.g) && hexByte(hex.substr(4, 2), c.b) &&
                        (hex.size() == 6 || hexByte(hex.substr(6, 2), c.a));
        if (!ok) {
            reason = expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", text);
            return false;
        }
        out = c;
        return true;
    }
    std::vector<float> n;
    // Three numbers leave the colour opaque, four set alpha too. The values are not limited to
    // 0..1 here.
    if (!readNumbers(text, n) || n.size() < 3 || n.size() > 4) {
        reason = expected("a colour (r, g, b[, a])", text);
        return false;
    }
    out = Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    return true;
}

bool parseEnum(std::string_view text, const EnumInfo* info, Value& out, std::string& reason) {
    if (info == nullptr) {
        reason = "the enum is not reflected";
        return false;
    }
    int32_t n = 0;
    // An entry name wins over a number. A number is accepted only if some entry has that value, so
    // an EnumValue made here always has a name.
    const bool known = info->valueOf(text, n) || (parseInt(text, n) && info->nameOf(n) != nullptr);
    if (!known) {
        std::string names;
        for (const auto& [name, value] : info->entries) {
            names += (names.empty() ? "" : ", ") + name;
        }
        reason = expected("one of " + info->name + " " + names, text);
        return false;
    }
    out = Value(EnumValue{n, info});
    return true;
}

bool parseReference(std::string_view text, const TypeDesc& desc, const World& world, Value& out,
                    std::string& reason) {
    const bool component = desc.kind == ValueKind::ComponentRef;
    if (text == "null") {
        // The null pointer is typed, so the value still says whether it is an object or a
        // component reference. The word null is tested before any path lookup.
        out = component ? Value(static_cast<Component*>(nullptr)) : Value(static_cast<GameObject*>(nullptr));
        return true;
    }
    GameObject* object = world.findPath(text);
    if (object == nullptr) {
        reason = "no object at path " + quote(text);
        return false;
    }
    if (!component) {
        out = Value(object);
        return true;
    }
    // A component reference is written as the path of its object; the described type decides which
    // component is taken from it. Without a type there is nothing to look for, and the reference
    // fails.
    Component* target = desc.componentType ? object->getComponent(*desc.componentType) : nullptr;
    if (target == nullptr) {
        reason = quote(text) + " has no " + (desc.componentType ? desc.componentType->name : "such component");
        return false;
    }
    out = Value(target);
    return true;
}

// Splits "[a, (1, 2), "b, c"]" at its top-level commas; elements in quotes lose them.
bool splitList(std::string_view text, std::vector<std::string>& out, std::string& reason) {
    text = trim(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        reason = expected("a list [a, b, ...]", text);
        return false;
    }
    const std::string_view inner = trim(text.substr(1, text.size() - 2));
    out.clear();
    // "[]" is a list with no elements; without this exit it would become a list holding one empty
    // string.
    if (inner.empty()) {
        return true;
    }
    std::string current;
    int depth = 0;
    bool inQuotes = false;
    for (size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (inQuotes) {
            // Inside quotes a backslash takes the next character literally, and commas and
            // brackets lose their meaning, so "b, c" stays one element.
            if (c == '\\' && i + 1 < inner.size()) {
                current += inner[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                current += c;
            }
            continue;
        }
        if (c == '"') {
            inQuotes = true;
        } else if (c == ',' && depth == 0) {
            // The trimmed view points into current, so it has to be copied into the list before
            // current is cleared.
            out.emplace_back(trim(current));
            current.clear();
        } else {
            // Depth counts open brackets. In "[a, (1, 2)]" the second comma is met at depth 1, so
            // the elements are "a" and "(1, 2)".
            depth += (c == '(' || c == '[') ? 1 : (c == ')' || c == ']') ? -1 : 0;
            current += c;
        }
    }
    if (inQuotes) {
        reason = "unterminated quote in list " + std::string(text);
        return false;
    }
    // The last element has no comma after it. "[a, ]" therefore gives two elements, the second one
    // empty.
    out.emplace_back(trim(current));
    return true;
}

bool parseList(std::string_view text, const TypeDesc& desc, const World& world, Value& out, std::string& reason) {
    std::vector<std::string> parts;
    if (!splitList(text, parts, reason)) {
        return false;
    }
    // The elements have the list's element kind but share its enum and component type, which
    // parseValue needs for enum and reference elements.
    const TypeDesc element{desc.element, ValueKind::None, desc.enumInfo, desc.componentType};
    ValueList list;
    list.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Value v;
        if (!parseValue(parts[i], element, world, v, reason)) {
            // Elements are counted from 1 in the message: a bad second element reads "element 2:
            // ...". The list is handed over only when all of them parsed.
            reason = "element " + std::to_string(i + 1) + ": " + reason;
            return false;
        }
        list.push_back(std::move(v));
    }
    out = Value(std::move(list));
    return true;
}

// N is the exact number of components required, V the vector type that receives them. Too few or
// too many numbers fail alike.
template <size_t N, class V>
bool parseVector(std::string_view text, Value& out, std::string& reason) {
    std::vector<float> n;
    if (!readNumbers(text, n) || n.size() != N) {
        reason = expected(N == 2 ? "a vector (x, y)" : "a vector (x, y, z)", text);
        return false;
    }
    V v{};
    for (size_t i = 0; i < N; ++i) {
        v[static_cast<int>(i)] = n[i];
    }
    out = Value(v);
    return true;
}

bool isNumber(const Value& v) { return v.kind() == ValueKind::Int || v.kind() == ValueKind::Float; }

// A double holds every int32_t and every float exactly, so widening adds no rounding before a
// comparison. A value that is not a number gives 0; compareValues checks with isNumber first.
double numberOf(const Value& v) {
    if (const auto* i = v.as<int32_t>()) {
        return *i;
    }
    const auto* f = v.as<float>();
    return f ? *f : 0.0;
}

// The components of a vector or colour, for ~=.
std::vector<float> componentsOf(const Value& v) {
    if (const auto* v2 = v.as<Vec2>()) {
        return {v2->x, v2->y};
    }
    if (const auto* v3 = v.as<Vec3>()) {
        return {v3->x, v3->y, v3->z};
    }
    if (const auto* c = v.as<Color>()) {
        return {c->r, c->g, c->b, c->a};
    }
    return {};
}

// Largest difference that ~= still accepts, inclusive: 1.0005 is near 1, 1.002 is not.
constexpr double kNear = 1e-3;

}  // namespace

std::string Token::written() const { return quoted ? quote(text) : text; }

// Each pass of the outer loop skips blanks and reads one word. On failure the words read before
// the error remain in the output, so the result is usable only when this returns true.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& reason) {
    out.clear();
    size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            return true;
        }
        Token token;
        // A word ends only at a blank outside quotes. After a closing quote the loop goes on, so
        // "a b":c becomes the single word a b:c.
        while (i < line.size() && !isBlank(line[i])) {
            if (line[i] != '"') {
                token.text += line[i++];
                continue;
            }
            // Set even if nothing stands between the quotes, so "" still yields a word, an empty
            // one.
            token.quoted = true;
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\') {
                    // The end of the line is tested before the next character is read. After a
                    // valid escape the index moves past the backslash, and the escaped character
                    // is appended like any other.
                    if (i + 1 == line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        reason = "unknown escape in quotes (only \\\" and \\\\ are allowed)";
                        return false;
                    }
                    ++i;
                }
                token.text += line[i++];
            }
            if (i == line.size()) {
                reason = "unterminated quote";
                return false;
            }
            ++i;  // the closing quote
        }
        out.push_back(std::move(token));
    }
}

bool parseValue(std::string_view text, const TypeDesc& desc, const World& world, Value& out, std::string& reason) {
    // Bools and numbers are matched against the text as given, while the vector, colour and list
    // readers trim it first.
    switch (desc.kind) {
        case ValueKind::Bool:
            if (text != "true" && text != "false") {
                reason = expected("true or false", text);
                return false;
            }
            out = Value(text == "true");
            return true;
        case ValueKind::Int: {
            int32_t i = 0;
            float f = 0.0f;
            if (parseInt(text, i)) {
                out = Value(i);
                return true;
            }
            // "3.0" is a whole number too, as it is in scene files.
            if (parseFloat(text, f) && std::floor(f) == f && std::fabs(f) < 2.1e9f) {
                // The 2.1e9 bound keeps the cast inside int32_t, whose maximum is 2147483647. It
                // also stops infinity, which passes the floor test; NaN already fails that one.
                out = Value(static_cast<int32_t>(f));
                return true;
            }
            reason = expected("a whole number", text);
            return false;
        }
        case ValueKind::Float: {
            float f = 0.0f;
            if (!parseFloat(text, f)) {
                reason = expected("a number", text);
                return false;
            }
            out = Value(f);
            return true;
        }
        // Any text is a valid string, including an empty one, and blanks at its ends are kept.
        case ValueKind::String: out = Value(std::string(text)); return true;
        case ValueKind::Vec2: return parseVector<2, Vec2>(text, out, reason);
        case ValueKind::Vec3: return parseVector<3, Vec3>(text, out, reason);
        case ValueKind::Color: {
            Color c;
            if (!parseColor(text, c, reason)) {
                return false;
            }
            out = Value(c);
            return true;
        }
        case ValueKind::Enum: return parseEnum(text, desc.enumInfo, out, reason);
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: return parseReference(text, desc, world, out, reason);
        case ValueKind::List: return parseList(text, desc, world, out, reason);
        case ValueKind::None: break;
    }
    reason = "a value of this kind cannot be written in a script";
    return false;
}

bool parseCompareOp(std::string_view text, CompareOp& out) {
    static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
        {"==", CompareOp::Equal},   {"!=", CompareOp::NotEqual},     {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual},
        {"~=", CompareOp::Near},
    };
    // The whole word has to match, so the order of the table does not matter and "<" is not taken
    // for "<=". An unknown word leaves the output unchanged.
    for (const auto& [name, op] : kOps) {
        if (name == text) {
            out = op;
            return true;
        }
    }
    return false;
}

const char* opText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return "==";
        case CompareOp::NotEqual: return "!=";
        case CompareOp::Less: return "<";
        case CompareOp::LessEqual: return "<=";
        case CompareOp::Greater: return ">";
        case CompareOp::GreaterEqual: return ">=";
        case CompareOp::Near: return "~=";
    }
    return "?";
}

bool opApplies(CompareOp op, ValueKind kind) {
    const bool number = kind == ValueKind::Int || kind == ValueKind::Float;
    const bool vector = kind == ValueKind::Vec2 || kind == ValueKind::Vec3 || kind == ValueKind::Color;
    switch (op) {
        case CompareOp::Equal:
        case CompareOp::NotEqual: return true;
        case CompareOp::Near: return number || vector;
        // What remains are the four ordering operators, which have a meaning only for numbers.
        default: return number;
    }
}

bool compareValues(const Value& actual, CompareOp op, const Value& expected) {
    // An int and a float may be compared with each other. Being doubles, 16777217 and 16777216.0
    // stay different, though as floats they would be equal.
    if (isNumber(actual) && isNumber(expected)) {
        const double a = numberOf(actual);
        const double e = numberOf(expected);
        switch (op) {
            case CompareOp::Equal: return a == e;
            case CompareOp::NotEqual: return a != e;
            case CompareOp::Less: return a < e;
            case CompareOp::LessEqual: return a <= e;
            case CompareOp::Greater: return a > e;
            case CompareOp::GreaterEqual: return a >= e;
            case CompareOp::Near: return std::fabs(a - e) <= kNear;
        }
    }
    if (op == CompareOp::Near) {
        const auto a = componentsOf(actual);
        const auto e = componentsOf(expected);
        // Vec2, Vec3 and Color give 2, 3 and 4 components, so equal sizes also mean equal kinds.
        // Anything else gives none and is never near.
        if (a.empty() || a.size() != e.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::fabs(a[i] - e[i]) > kNear) {
                return false;
            }
        }
        return true;
    }
    // Strings, bools, enums, references and lists: what the script would print is what it compares.
    const bool same = actual.kind() == expected.kind() && describeValue(actual) == describeValue(expected);
    // Values of different kinds are never the same: the string "3" and the int 3 print alike, yet
    // == is false and != is true. Two missing values are equal.
    switch (op) {
        case CompareOp::Equal: return same;
        case CompareOp::NotEqual: return !same;
        default: return false;
    }
}

std::string describeValue(const Value& value) { return value.isNone() ? "missing" : formatValue(value); }

}  // namespace engine
