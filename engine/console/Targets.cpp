/*
 * Resolves the textual addresses of the console, such as PATH:Type.field or Class.name, to
 * reflected members and reads or writes them. A FieldTarget is used in two stages: resolve checks
 * the names against the type registry without needing a world, then read and write look the object
 * up again on every call, so they see the world as it is at that moment. A target is one of three
 * things: a field of the game object itself, a reflected component field, or a value that a
 * component offers by name. Failures return false or null with a reason for the user.
 */
#include "engine/console/Targets.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// One of a game object's own fields, as the console reads and writes them.
struct FieldTarget::ObjectField {
    const char* name;
    ValueKind kind;
    Value (*get)(const GameObject&);
    // Returns false if the value has the wrong kind or is out of range, and then leaves the object
    // unchanged.
    bool (*set)(GameObject&, const Value&);
};

namespace {

// Not looked up as a component type: resolve compares with this name before it asks the registry,
// and uses the field table in objectField.
const std::string kGameObject = "GameObject";

bool setName(GameObject& o, const Value& v) {
    const auto* s = v.as<std::string>();
    if (s == nullptr || s->empty() || s->find('/') != std::string::npos) {
        return false;  // a name with '/' could never be found by path again
    }
    o.setName(*s);
    return true;
}

bool setTag(GameObject& o, const Value& v) {
    const auto* s = v.as<std::string>();
    if (s == nullptr) {
        return false;
    }
    o.setTag(*s);
    return true;
}

bool setLayer(GameObject& o, const Value& v) {
    int32_t layer = 0;
    // The conversion comes first, since layer means nothing until it succeeds. Accepted layers are
    // 0 to 31; -1 and 32 are refused.
    if (!detail::toInt(v, layer) || layer < 0 || layer > 31) {
        return false;
    }
    o.setLayer(layer);
    return true;
}

bool setActiveSelf(GameObject& o, const Value& v) {
    bool active = false;
    if (!detail::toBool(v, active)) {
        return false;
    }
    o.setActive(active);
    return true;
}

}  // namespace

bool splitAddress(std::string_view text, bool withPath, MemberAddress& out, std::string& reason) {
    const std::string form = withPath ? "PATH:Type.member" : "Class.member";
    std::string_view rest = text;
    // Clears whatever the caller's address held, so no part of an earlier one survives a failure.
    out = MemberAddress{};
    if (withPath) {
        // The last colon separates the path, so a path may contain colons itself: "A:B:T.m" gives
        // path "A:B". A colon in front, meaning an empty path, is refused.
        const auto colon = text.rfind(':');
        if (colon == std::string_view::npos || colon == 0) {
            reason = "expected " + form + ", got \"" + std::string(text) + "\"";
            return false;
        }
        out.path = std::string(text.substr(0, colon));
        rest = text.substr(colon + 1);
    }
    // Searched only after the colon, so dots in the path do not count. The first dot ends the type
    // name and later ones belong to the member: "T.a.b" is type "T", member "a.b".
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        reason = "expected " + form + ", got \"" + std::string(text) + "\"";
        return false;
    }
    out.typeName = std::string(rest.substr(0, dot));
    out.member = std::string(rest.substr(dot + 1));
    return true;
}

const FieldTarget::ObjectField* FieldTarget::objectField(std::string_view name) {
    // The table is static, so the pointer returned from it stays valid for the rest of the
    // program. A new entry also has to be added to the list in resolve's error message.
    static const ObjectField kFields[] = {
        {"name", ValueKind::String, [](const GameObject& o) { return Value(o.name()); }, setName},
        {"tag", ValueKind::String, [](const GameObject& o) { return Value(o.tag()); }, setTag},
        {"layer", ValueKind::Int, [](const GameObject& o) { return Value(int32_t{o.layer()}); }, setLayer},
        {"activeSelf", ValueKind::Bool, [](const GameObject& o) { return Value(o.activeSelf()); }, setActiveSelf},
    };
    for (const auto& f : kFields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

bool FieldTarget::resolve(std::string_view text, std::string& reason) {
    text_ = std::string(text);
    if (!splitAddress(text, true, address_, reason)) {
        return false;
    }
    if (address_.typeName == kGameObject) {
        objectField_ = objectField(address_.member);
        if (objectField_ == nullptr) {
            reason = "GameObject has no field " + address_.member + " (it has name, tag, layer, activeSelf)";
            return false;
        }
        // The description is what a caller parses the new value against, so it has to be set
        // before set reads its argument.
        desc_ = TypeDesc{objectField_->kind};
        return true;
    }
    type_ = Registry::instance().find(address_.typeName);
    if (type_ == nullptr || !type_->isComponent) {
        reason = "unknown component type " + address_.typeName;
        return false;
    }
    field_ = type_->findField(address_.member);
    if (field_ == nullptr) {
        // A real field wins over a value by name. The fallback is tried only if the type has no
        // such field, and it leaves the description unset because the kind is not known yet.
        namedValue_ = type_->findNamedValue();
        if (namedValue_ != nullptr) {
            return true;  // a value by name: whether the component has it shows when it is read
        }
        reason = address_.typeName + " has no field " + address_.member;
        return false;
    }
    desc_ = field_->desc;
    return true;
}

bool FieldTarget::component(const World& world, GameObject*& object, Component*& target, std::string& reason) const {
    object = world.findPath(address_.path);
    if (object == nullptr) {
        reason = "unknown object \"" + address_.path + "\"";
        return false;
    }
    // No type means that resolve chose a field of the game object, so there is no component to
    // find and a null target is a success.
    if (type_ == nullptr) {
        target = nullptr;
        return true;
    }
    target = object->getComponent(*type_);
    if (target == nullptr) {
        reason = "\"" + address_.path + "\" has no " + type_->name;
        return false;
    }
    return true;
}

bool FieldTarget::read(const World& world, Value& out, std::string& reason) const {
    GameObject* object = nullptr;
    Component* target = nullptr;
    if (!component(world, object, target, reason)) {
        return false;
    }
    // Tested first, because in this case neither objectField_ nor field_ was set by resolve. This
    // is also where a misspelled name finally shows.
    if (namedValue_ != nullptr) {
        if (!(*namedValue_)(*target, address_.member, out)) {
            reason = "\"" + address_.path + "\" " + address_.typeName + " has no field or value " + address_.member;
            return false;
        }
        return true;
    }
    out = objectField_ ? objectField_->get(*object) : field_->get(*target);
    return true;
}

bool FieldTarget::write(World& world, const Value& value, std::string& reason) const {
    GameObject* object = nullptr;
    Component* target = nullptr;
    if (!component(world, object, target, reason)) {
        return false;
    }
    // Values by name are read-only through this class.
    if (namedValue_ != nullptr) {
        reason = address_.typeName + "." + address_.member + " is not a field; its operations set it";
        return false;
    }
    // The object field's setter needs the object, the reflected one its component; component() has
    // provided whichever applies.
    const bool ok = objectField_ ? objectField_->set(*object, value) : field_->set(*target, value);
    if (!ok) {
        reason = "the value " + formatValue(value) + " does not fit " + address_.typeName + "." + address_.member;
    }
    return ok;
}

const StaticInfo* findStatic(std::string_view text, std::string& reason) {
    MemberAddress address;
    // Statics have no path, so the whole text is split at its first dot.
    if (!splitAddress(text, false, address, reason)) {
        return nullptr;
    }
    const TypeInfo* type = Registry::instance().find(address.typeName);
    if (type == nullptr) {
        reason = "unknown class " + address.typeName;
        return nullptr;
    }
    // Null is returned with the reason filled in, so callers test the pointer and then report the
    // reason.
    const StaticInfo* info = type->findStatic(address.member);
    if (info == nullptr) {
        reason = address.typeName + " has no static " + address.member;
    }
    return info;
}

}  // namespace engine
