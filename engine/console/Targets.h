#pragma once
// What script lines point at: a field of an object (`PATH:Type.field`), an operation (`PATH:Type.Operation` or
// `Class.Operation`) and a class static (`Class.name`). Private to engine/console.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class World;
class GameObject;
class TypeInfo;
struct FieldInfo;
struct OperationInfo;
struct StaticInfo;

/// "PATH:Type.member" split into its parts; the path is what comes before the last ':'.
struct MemberAddress {
    std::string path;  // empty for "Class.member"
    std::string typeName;
    std::string member;
};

/// Splits "PATH:Type.member" (or "Type.member" when `withPath` is false). False with `reason` when malformed.
bool splitAddress(std::string_view text, bool withPath, MemberAddress& out, std::string& reason);

/// A field of an object's component, or of the object itself when the type is "GameObject" (name, tag, layer,
/// activeSelf). The type and the field are checked once; the object is looked up at each read and write, since
/// objects come and go while a script waits.
class FieldTarget {
public:
    /// False with `reason` for a malformed address, an unknown type or a type without that field.
    bool resolve(std::string_view text, std::string& reason);

    const std::string& text() const { return text_; }
    const std::string& path() const { return address_.path; }
    const TypeDesc& desc() const { return desc_; }
    /// False for a value the component keeps by name (an animator parameter), whose kind shows only when read.
    bool typed() const { return namedValue_ == nullptr; }

    /// False with `reason` when there is no object at the path or it lacks the component.
    bool read(const World& world, Value& out, std::string& reason) const;
    /// False with `reason` when the object or component is missing or the value does not fit.
    bool write(World& world, const Value& value, std::string& reason) const;

private:
    struct ObjectField;
    static const ObjectField* objectField(std::string_view name);
    bool component(const World& world, GameObject*& object, Component*& target, std::string& reason) const;

    std::string text_;
    MemberAddress address_;
    TypeDesc desc_;
    const TypeInfo* type_ = nullptr;    // null for GameObject's own fields
    const FieldInfo* field_ = nullptr;  // the component's field, or
    const ObjectField* objectField_ = nullptr;
    const std::function<bool(const Component&, std::string_view, Value&)>* namedValue_ = nullptr;
};

/// The static `Class.name`; null with `reason` when the class or the static is unknown.
const StaticInfo* findStatic(std::string_view text, std::string& reason);

}  // namespace engine
