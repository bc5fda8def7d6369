#pragma once
// Reaching classes by their registered names: the game's parts that are built later (the tutorials, the
// civilians, the balloons, the squad-AI agents, the touch joystick) are called through the names their own
// documents give them, and every call is skipped when the class or the receiver is not there. None of these
// helpers allocates for names of up to 15 characters, so they are fit for per-frame paths.

#include <cstdint>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game::byname {

/// The component a class publishes in one of its statics ("Tutorial.Obj"); null when the class is not part of
/// this build or publishes nothing at the moment.
engine::Component* published(std::string_view qualifiedStatic);

/// Sets a class static ("Virtualjoystick.Fingerid1"); false when there is no such static or the value does not fit.
bool setStatic(std::string_view qualifiedStatic, const engine::Value& value);

/// The first component of `object` that is of the class registered under `className`; null when none.
engine::Component* componentOfClass(const engine::GameObject& object, std::string_view className);

/// The first component of `object` whose class has a field named `field`; null when none.
engine::Component* componentWithField(const engine::GameObject& object, std::string_view field);

/// Reads a field by name; false (and `out` untouched) when there is no such field or it holds another kind.
bool readBool(const engine::Component& component, std::string_view field, bool& out);
bool readInt(const engine::Component& component, std::string_view field, int32_t& out);

/// Writes a field by name; false when there is no such field or the value does not fit.
bool write(engine::Component& component, std::string_view field, const engine::Value& value);

/// Calls a registered operation; false when the component has none by that name or the arguments do not fit.
bool call(engine::Component& component, std::string_view operation, const engine::ValueList& args = {});

}  // namespace game::byname
