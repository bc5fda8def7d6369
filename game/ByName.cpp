/*
 * Reaches components, their fields, statics and operations by name through the engine's reflection
 * data, so the code here includes no game class. Each function looks the name up afresh, and an
 * unknown field or static gives false or nullptr. Both typed reads share one template, while
 * writes hand the Value to the reflection entry and return its verdict.
 */
#include "game/ByName.h"

#include "engine/core/Reflection.h"

namespace game::byname {

namespace {

template <class T>
bool readField(const engine::Component& component, std::string_view field, T& out) {
    const engine::FieldInfo* info = component.type().findField(field);
    if (info == nullptr) {
        return false;
    }
    const engine::Value value = info->get(component);
    const T* v = value.as<T>();
    if (v == nullptr) {
        return false;
    }
    // Reached only when the field exists and its value reads as T, so on failure the caller's
    // variable keeps what it held.
    out = *v;
    return true;
}

}  // namespace

engine::Component* published(std::string_view qualifiedStatic) {
    const engine::StaticInfo* info = engine::Registry::instance().findStatic(qualifiedStatic);
    if (info == nullptr) {
        return nullptr;
    }
    const engine::Value value = info->get();
    const auto* ref = value.as<engine::ComponentRefValue>();
    // Null has three causes the caller cannot tell apart: no such static, a value that is no
    // component reference, or a reference that is itself null.
    return ref != nullptr ? ref->component : nullptr;
}

bool setStatic(std::string_view qualifiedStatic, const engine::Value& value) {
    const engine::StaticInfo* info = engine::Registry::instance().findStatic(qualifiedStatic);
    return info != nullptr && info->set(value);
}

bool readBool(const engine::Component& component, std::string_view field, bool& out) {
    return readField(component, field, out);
}

bool readInt(const engine::Component& component, std::string_view field, int32_t& out) {
    return readField(component, field, out);
}

bool write(engine::Component& component, std::string_view field, const engine::Value& value) {
    const engine::FieldInfo* info = component.type().findField(field);
    return info != nullptr && info->set(component, value);
}

bool call(engine::Component& component, std::string_view operation, const engine::ValueList& args) {
    return component.callOperation(operation, args);
}

}  // namespace game::byname
