/*
 * Wraps the engine's registry so that a class, field, static or operation can be reached by a
 * string, without its type. Statics go from the registry to a StaticInfo; fields go from the
 * component's own type to a FieldInfo, and values travel as engine::Value. A failed lookup ends in
 * null or false and is not logged here, so the caller must look at the result to tell a skipped
 * request from a done one.
 */
#include "game/common/ByName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game::byname {

engine::Component* published(std::string_view qualifiedStatic) {
    const engine::StaticInfo* info = engine::Registry::instance().findStatic(qualifiedStatic);
    if (info == nullptr) {
        return nullptr;
    }
    // Kept in a local because `as` hands back a pointer, which is still read on the next line.
    const engine::Value value = info->get();
    const auto* ref = value.as<engine::ComponentRefValue>();
    return ref != nullptr ? ref->component : nullptr;
}

bool setStatic(std::string_view qualifiedStatic, const engine::Value& value) {
    const engine::StaticInfo* info = engine::Registry::instance().findStatic(qualifiedStatic);
    return info != nullptr && info->set(value);
}

engine::Component* componentOfClass(const engine::GameObject& object, std::string_view className) {
    const engine::TypeInfo* type = engine::Registry::instance().find(className);
    // The condition groups as (type found and is a component) ? lookup : null, so a registered
    // class that is no component never reaches getComponent.
    return type != nullptr && type->isComponent ? object.getComponent(*type) : nullptr;
}

engine::Component* componentWithField(const engine::GameObject& object, std::string_view field) {
    for (const auto& component : object.components()) {
        // A component can still be listed when it is no longer alive; such a one is passed over
        // even if its class has the field.
        if (component->alive() && component->type().findField(field) != nullptr) {
            return component.get();
        }
    }
    return nullptr;
}

bool readBool(const engine::Component& component, std::string_view field, bool& out) {
    const engine::FieldInfo* info = component.type().findField(field);
    if (info == nullptr) {
        return false;
    }
    const engine::Value value = info->get(component);
    const bool* b = value.as<bool>();
    if (b == nullptr) {
        return false;
    }
    // Written after both checks, so a default the caller put in `out` survives a failed read.
    out = *b;
    return true;
}

bool readInt(const engine::Component& component, std::string_view field, int32_t& out) {
    const engine::FieldInfo* info = component.type().findField(field);
    if (info == nullptr) {
        return false;
    }
    const engine::Value value = info->get(component);
    const int32_t* n = value.as<int32_t>();
    if (n == nullptr) {
        return false;
    }
    out = *n;
    return true;
}

bool write(engine::Component& component, std::string_view field, const engine::Value& value) {
    const engine::FieldInfo* info = component.type().findField(field);
    return info != nullptr && info->set(component, value);
}

bool call(engine::Component& component, std::string_view operation, const engine::ValueList& args) {
    return component.callOperation(operation, args);
}

}  // namespace game::byname
