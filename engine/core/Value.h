#pragma once
// A dynamically typed value: what reflected fields, statics, operations and messages exchange with the scene
// loader, the automation console and calls by name.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Component;
struct EnumInfo;

enum class ValueKind : uint8_t {
    None,
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,
    ObjectRef,
    ComponentRef,
    List,
};

const char* kindName(ValueKind kind);

struct EnumValue {
    int32_t value = 0;
    const EnumInfo* info = nullptr;
    bool operator==(const EnumValue& o) const { return value == o.value; }
};

struct ObjectRefValue {
    GameObject* object = nullptr;
    bool operator==(const ObjectRefValue&) const = default;
};

struct ComponentRefValue {
    Component* component = nullptr;
    bool operator==(const ComponentRefValue&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
    using Storage = std::variant<std::monostate, bool, int32_t, float, std::string, Vec2, Vec3, Color, EnumValue,
                                 ObjectRefValue, ComponentRefValue, ValueList>;
    Storage data;

    Value() = default;
    Value(bool v) : data(v) {}                // NOLINT: values convert implicitly on purpose
    Value(int32_t v) : data(v) {}             // NOLINT
    Value(float v) : data(v) {}               // NOLINT
    Value(double v) : data(float(v)) {}       // NOLINT
    Value(const char* v) : data(std::string(v)) {}  // NOLINT
    Value(std::string v) : data(std::move(v)) {}    // NOLINT
    Value(Vec2 v) : data(v) {}                // NOLINT
    Value(Vec3 v) : data(v) {}                // NOLINT
    Value(Color v) : data(v) {}               // NOLINT
    Value(EnumValue v) : data(v) {}           // NOLINT
    Value(GameObject* v) : data(ObjectRefValue{v}) {}  // NOLINT
    Value(Component* v) : data(ComponentRefValue{v}) {}  // NOLINT
    Value(ValueList v) : data(std::move(v)) {}  // NOLINT

    ValueKind kind() const { return static_cast<ValueKind>(data.index()); }
    bool isNone() const { return data.index() == 0; }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&data);
    }
    bool operator==(const Value& o) const { return data == o.data; }
};

/// What a field, static or parameter holds: enough to parse text or JSON into a Value of the right kind.
struct TypeDesc {
    ValueKind kind = ValueKind::None;
    ValueKind element = ValueKind::None;       // for lists
    const EnumInfo* enumInfo = nullptr;         // for enums (or lists of them)
    const class TypeInfo* componentType = nullptr;  // for component references (or lists of them)
};

/// Prints a value the way the console shows it: ints in decimal, floats with up to 6 significant digits,
/// true/false, strings in double quotes, vectors as (x, y, z), references as the object path or null, lists
/// as [a, b], enums by name.
std::string formatValue(const Value& value);

/// Reads a number the way the console and scene files allow ("3", "-2.5", "1e3"); false on junk.
bool parseFloat(std::string_view text, float& out);
bool parseInt(std::string_view text, int32_t& out);

}  // namespace engine
