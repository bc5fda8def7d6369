/*
 * Converts parsed JSON into the reflected Value that a field's type description asks for, or
 * explains in words why it cannot. jsonToValue picks a converter by kind; lists call back into it
 * for each element, and references go through the resolver the caller supplies. Converters return
 * false on failure, and the reason gains its position on the way out, as in "element 1: expected a
 * number, got a string". The caller's Value is written only on success, so a failed conversion
 * leaves it as it was.
 */
#include "engine/scene/FieldValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

std::string expected(const std::string& what, const json& got) { return "expected " + what + ", got " + describeJson(got); }

// Reads any JSON number that is whole and fits 32 bits.
bool toInt(const json& j, int32_t& out, std::string& reason) {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    // Unsigned has to be tested first, because nlohmann's is_number_integer is also true for
    // unsigned values. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range
    // check below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) {
            reason = "integer " + j.dump() + " is out of range";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < lo || v > hi) {
            reason = "integer " + j.dump() + " is out of range";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_float()) {
        // 3.0 is a whole number and reads as 3; 2.5 is not an int.
        const auto v = j.get<double>();
        // NaN is caught here too, as it never equals itself; an infinity passes and is stopped by
        // the range check.
        if (std::floor(v) != v) {
            reason = "expected an int, got the fraction " + j.dump();
            return false;
        }
        // Must precede the cast, since converting a double outside the int range is undefined.
        // Both limits are exact as doubles, so 2147483647.0 passes and 2147483648.0 does not.
        if (v < lo || v > hi) {
            reason = "integer " + j.dump() + " is out of range";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    reason = expected("an int", j);
    return false;
}

bool toFloat(const json& j, float& out, std::string& reason) {
    if (!j.is_number()) {
        reason = expected("a number", j);
        return false;
    }
    const auto v = j.get<double>();
    // Checked while still a double, because narrowing a value beyond float's range is undefined:
    // 1e39 is refused here. Integers are accepted as well, so 3 reads as 3.0.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        reason = "number " + j.dump() + " is out of range";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// `out` needs room for maxCount floats. Elements beyond the array's length keep what the caller
// put there, and after a failure the earlier ones may already be overwritten, so callers pass a
// scratch array.
bool toFloats(const json& j, size_t minCount, size_t maxCount, float* out, size_t& count, std::string& reason) {
    const std::string shape = minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " or " +
                                                                                     std::to_string(maxCount);
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        reason = "expected an array of " + shape + " numbers, got " +
                 (j.is_array() ? std::to_string(j.size()) + " elements" : std::string(describeJson(j)));
        return false;
    }
    count = j.size();
    for (size_t i = 0; i < count; ++i) {
        if (!toFloat(j[i], out[i], reason)) {
            reason = "element " + std::to_string(i) + ": " + reason;
            return false;
        }
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool hexColor(const std::string& text, Color& out, std::string& reason) {
    // An odd length of 7 or 9 means every digit after the '#' has a partner, which keeps text[i +
    // 1] in range in the loop.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        reason = "colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA";
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            reason = "colour \"" + text + "\" has a character that is not a hex digit";
            return false;
        }
        // Two digits make one channel: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0,
        // with alpha left at its initial 1.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool toColor(const json& j, Color& out, std::string& reason) {
    if (j.is_string()) {
        return hexColor(j.get<std::string>(), out, reason);
    }
    // Alpha starts at 1, so a three-element array gives an opaque colour. Array channels are not
    // clamped to 0..1, only held to float's range.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    size_t count = 0;
    if (!toFloats(j, 3, 4, c, count, reason)) {
        // For an array the reason already names the wrong count or element; for anything else it
        // would mention arrays only, so it is replaced by one that shows both accepted forms.
        reason = j.is_array() ? reason : expected("[r, g, b(, a)] or \"#RRGGBB(AA)\"", j);
        return false;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

bool toEnum(const json& j, const EnumInfo* info, EnumValue& out, std::string& reason) {
    const std::string enumName = info ? info->name : "enum";
    if (info == nullptr) {
        reason = "the field's enum is not reflected";
        return false;
    }
    out.info = info;
    if (j.is_string()) {
        if (!info->valueOf(j.get<std::string>(), out.value)) {
            reason = enumName + " has no entry " + quoteJson(j);
            return false;
        }
        return true;
    }
    // Tested ahead of toInt so that the message names the enum instead of asking for an int.
    if (!j.is_number()) {
        reason = expected("an entry name or number of " + enumName, j);
        return false;
    }
    if (!toInt(j, out.value, reason)) {
        return false;
    }
    // A number must match an entry, so a combination of entries that has no name of its own is
    // refused.
    if (info->nameOf(out.value) == nullptr) {
        reason = enumName + " has no entry numbered " + j.dump();
        return false;
    }
    return true;
}

bool toReference(const json& j, const TypeDesc& desc, const ObjectResolver& resolve, Value& out,
                 std::string& reason) {
    const bool component = desc.kind == ValueKind::ComponentRef;
    if (j.is_null()) {
        // The null pointer is typed so that the Value is built as the kind of reference the field
        // holds.
        out = component ? Value(static_cast<Component*>(nullptr)) : Value(static_cast<GameObject*>(nullptr));
        return true;
    }
    if (!j.is_string()) {
        reason = expected("an object path or null", j);
        return false;
    }
    // Without a resolver only null can be set, which was handled above.
    if (!resolve) {
        reason = "references cannot be set here";
        return false;
    }
    // When the path leads nowhere, the resolver is the one to fill in the reason.
    GameObject* object = resolve(j.get_ref<const std::string&>(), reason);
    if (object == nullptr) {
        return false;
    }
    if (!component) {
        out = Value(object);
        return true;
    }
    // A component field is still written as an object's path; the component is then looked up on
    // that object by the field's type.
    Component* target = desc.componentType ? object->getComponent(*desc.componentType) : nullptr;
    if (target == nullptr) {
        reason = "object " + quoteJson(j) + " has no " + (desc.componentType ? desc.componentType->name : "such") +
                 " component";
        return false;
    }
    out = Value(target);
    return true;
}

bool toList(const json& j, const TypeDesc& desc, const ObjectResolver& resolve, Value& out, std::string& reason) {
    if (!j.is_array()) {
        reason = expected("an array", j);
        return false;
    }
    // Describes one element as if it were a field of its own, carrying over the enum or component
    // type. Its own element kind is None, so a list inside a list cannot be converted.
    const TypeDesc element{desc.element, ValueKind::None, desc.enumInfo, desc.componentType};
    ValueList list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        Value v;
        // The first bad element ends the conversion. Positions nest: for a list of vectors, [[0,
        // 0, "x"]] reports "element 0: element 2: expected a number, got a string".
        if (!jsonToValue(j[i], element, resolve, v, reason)) {
            reason = "element " + std::to_string(i) + ": " + reason;
            return false;
        }
        list.push_back(std::move(v));
    }
    out = Value(std::move(list));
    return true;
}

// Converts into a local and stores it only on success, so a half-filled T never reaches `out`. The
// callers name T, which fixes the type the Value is built from.
template <class T, class F>
bool assign(Value& out, F&& convert) {
    T v{};
    if (!convert(v)) {
        return false;
    }
    out = Value(v);
    return true;
}

}  // namespace

// A list counts by what its elements are. Null for a whole list of references therefore passes the
// null check in jsonToValue, and toList then refuses it for not being an array.
bool holdsReferences(const TypeDesc& desc) {
    const ValueKind k = desc.kind == ValueKind::List ? desc.element : desc.kind;
    return k == ValueKind::ObjectRef || k == ValueKind::ComponentRef;
}

bool jsonToValue(const json& j, const TypeDesc& desc, const ObjectResolver& resolve, Value& out, std::string& reason) {
    // Checked before the switch so that null gets the same message for all other kinds.
    if (j.is_null() && !holdsReferences(desc)) {
        reason = std::string("null is only allowed for references, this is a ") + kindName(desc.kind);
        return false;
    }
    switch (desc.kind) {
        case ValueKind::Bool:
            if (!j.is_boolean()) {
                reason = expected("a bool", j);
                return false;
            }
            out = Value(j.get<bool>());
            return true;
        case ValueKind::Int: return assign<int32_t>(out, [&](int32_t& v) { return toInt(j, v, reason); });
        case ValueKind::Float: return assign<float>(out, [&](float& v) { return toFloat(j, v, reason); });
        case ValueKind::String:
            if (!j.is_string()) {
                reason = expected("a string", j);
                return false;
            }
            out = Value(j.get<std::string>());
            return true;
        case ValueKind::Vec2:
            return assign<Vec2>(out, [&](Vec2& v) {
                float xy[2] = {};
                size_t n = 0;
                if (!toFloats(j, 2, 2, xy, n, reason)) {
                    return false;
                }
                v = Vec2(xy[0], xy[1]);
                return true;
            });
        case ValueKind::Vec3: return assign<Vec3>(out, [&](Vec3& v) { return jsonToVec3(j, v, reason); });
        case ValueKind::Color: return assign<Color>(out, [&](Color& v) { return toColor(j, v, reason); });
        case ValueKind::Enum:
            return assign<EnumValue>(out, [&](EnumValue& v) { return toEnum(j, desc.enumInfo, v, reason); });
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: return toReference(j, desc, resolve, out, reason);
        case ValueKind::List: return toList(j, desc, resolve, out, reason);
        // Leaves the switch for the failure at the end, as does a kind with no case here.
        case ValueKind::None: break;
    }
    reason = "the field's kind cannot be written in content";
    return false;
}

// Exactly three numbers are needed; `out` is untouched otherwise, since they are gathered in a
// local array first.
bool jsonToVec3(const json& j, Vec3& out, std::string& reason) {
    float v[3] = {};
    size_t n = 0;
    if (!toFloats(j, 3, 3, v, n, reason)) {
        return false;
    }
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

}  // namespace engine
