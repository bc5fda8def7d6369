/*
 * Turns a dynamic value into readable text and reads numbers back from text. formatValue picks a
 * form by the type the value holds and calls itself for the elements of a list, so nested lists
 * come out whole. The two parsers are strict: they return false unless the whole text is one
 * number that fits, and then leave the caller's variable as it was.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

const char* kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return "nothing";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vec2: return "vector2";
        case ValueKind::Vec3: return "vector3";
        case ValueKind::Color: return "colour";
        case ValueKind::Enum: return "enum";
        case ValueKind::ObjectRef: return "object reference";
        case ValueKind::ComponentRef: return "component reference";
        case ValueKind::List: return "list";
    }
    // Reached only by a number cast to ValueKind that matches no enumerator; without a default
    // case, compilers can warn when a new kind is left out above.
    return "?";
}

namespace {

// The shortest text that reads back as exactly the same float ("0.1", "0.33333334", "1e+20"), so that a value a
// script prints can be written back or compared with == without drift.
std::string formatFloat(float f) {
    // Caught first so that every NaN prints alike, whatever its sign bit. Infinity goes on to
    // to_chars and prints as "inf", which parseFloat refuses.
    if (std::isnan(f)) {
        return "nan";
    }
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

// Only quotes and backslashes are escaped: a"b becomes "a\"b", while a line break passes through
// as it is.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string formatValue(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return formatFloat(f); }
        std::string operator()(const std::string& s) const { return quoted(s); }
        std::string operator()(const Vec2& v) const { return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ")"; }
        std::string operator()(const Vec3& v) const {
            return "(" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")";
        }
        std::string operator()(const Color& c) const {
            return "(" + formatFloat(c.r) + ", " + formatFloat(c.g) + ", " + formatFloat(c.b) + ", " +
                   formatFloat(c.a) + ")";
        }
        std::string operator()(const EnumValue& e) const {
            // Without type info, or for a number that has no name, the bare number is printed.
            const char* n = e.info != nullptr ? e.info->nameOf(e.value) : nullptr;
            return n != nullptr ? std::string(n) : std::to_string(e.value);
        }
        std::string operator()(const ObjectRefValue& r) const { return r.object ? r.object->path() : "null"; }
        std::string operator()(const ComponentRefValue& r) const {
            return r.component ? r.component->gameObject().path() : "null";
        }
        std::string operator()(const ValueList& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i) {
                out += (i ? ", " : "") + formatValue(list[i]);
            }
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value.data);
}

bool parseFloat(std::string_view text, float& out) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // Stopping early means trailing text, as in "1.5x"; "1e999" overflows to infinity and is
    // refused like a written "inf" or "nan".
    if (end != s.c_str() + s.size() || std::isinf(v) || std::isnan(v)) {
        return false;
    }
    out = v;
    return true;
}

bool parseInt(std::string_view text, int32_t& out) {
    // from_chars accepts a minus sign but no plus, so "+7" is cut to "7" first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "2147483648" fails through ec as out of range, "12a" because ptr stops at the a.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace engine
