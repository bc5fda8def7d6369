/*
 * Implements the run-time side of reflection: converting loosely typed values to C++ ones,
 * searching a type's members by name, and holding the registry of named types. Builders fill a
 * TypeInfo, and lookups then start at that type and follow its base pointers until something
 * matches. The registry refers to types by raw pointer, so each TypeInfo must stay at a fixed
 * address once added.
 */
#include "engine/core/Reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"

namespace engine {

// Returns a pointer into entries, valid only while they stay unchanged. If two names share a
// value, the first listed wins.
const char* EnumInfo::nameOf(int32_t value) const {
    for (const auto& [n, v] : entries) {
        if (v == value) {
            return n.c_str();
        }
    }
    return nullptr;
}

// On failure out keeps its old value.
bool EnumInfo::valueOf(std::string_view entryName, int32_t& out) const {
    for (const auto& [n, v] : entries) {
        if (n == entryName) {
            out = v;
            return true;
        }
    }
    return false;
}

namespace detail {

bool toBool(const Value& v, bool& out) {
    if (const auto* b = v.as<bool>()) {
        out = *b;
        return true;
    }
    return false;
}

bool toInt(const Value& v, int32_t& out) {
    if (const auto* i = v.as<int32_t>()) {
        out = *i;
        return true;
    }
    if (const auto* e = v.as<EnumValue>()) {
        out = e->value;
        return true;
    }
    // A float with no fraction is accepted where an int is wanted (JSON and console numbers).
    if (const auto* f = v.as<float>(); f != nullptr && std::floor(*f) == *f && std::fabs(*f) < 2.1e9f) {
        // The test above refuses 3.5 but turns 3.0 into 3. Its 2.1e9 bound lies below the int32_t
        // maximum of 2147483647, so this cast cannot overflow; NaN and infinity fail the test too.
        out = static_cast<int32_t>(*f);
        return true;
    }
    return false;
}

bool toFloat(const Value& v, float& out) {
    if (const auto* f = v.as<float>()) {
        out = *f;
        return true;
    }
    if (const auto* i = v.as<int32_t>()) {
        // Large integers lose precision here: 16777217 becomes 16777216.
        out = static_cast<float>(*i);
        return true;
    }
    return false;
}

// Null means either a null reference or a value of another kind, so callers that must tell them
// apart check the kind first, as ValueTraits<Ref<GameObject>> does.
GameObject* objectOf(const Value& v) {
    if (const auto* o = v.as<ObjectRefValue>()) {
        return o->object;
    }
    if (const auto* c = v.as<ComponentRefValue>()) {
        return c->component ? &c->component->gameObject() : nullptr;
    }
    return nullptr;
}

// A reference to a component of the wrong type stands for its game object: a Transform given where
// a Rifle is wanted yields the Rifle beside it, if there is one. A null type accepts any component
// reference, but gives null for an object reference because there is nothing to look for.
Component* componentOf(const Value& v, const TypeInfo* type) {
    if (const auto* c = v.as<ComponentRefValue>()) {
        if (c->component == nullptr || type == nullptr || type->isInstance(*c->component)) {
            return c->component;
        }
        return c->component->gameObject().getComponent(*type);
    }
    if (const auto* o = v.as<ObjectRefValue>()) {
        return o->object && type ? o->object->getComponent(*type) : nullptr;
    }
    return nullptr;
}

std::string demangledName(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && out != nullptr ? out : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // name; freeing null does nothing.
    std::free(out);
    // Reflection names carry no namespace: "engine::Transform" is "Transform".
    if (const auto pos = name.rfind("::"); pos != std::string::npos && name.find('<') == std::string::npos) {
        // Names with template arguments skip this, since the last "::" may sit inside the
        // brackets: "a::Box<b::C>" would become "C>".
        name = name.substr(pos + 2);
    }
    return name;
}

}  // namespace detail

// The derived type is searched first, so its field hides a base field of the same name. The
// pointer refers into the fields vector and may dangle once another field is added.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view opName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& o : t->operations) {
            if (o.name == opName) {
                return &o;
            }
        }
    }
    return nullptr;
}

const std::function<bool(const Component&, std::string_view, Value&)>* TypeInfo::findNamedValue() const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t->namedValue) {
            return &t->namedValue;
        }
    }
    return nullptr;
}

const StaticInfo* TypeInfo::findStatic(std::string_view staticName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& s : t->statics) {
            if (s.name == staticName) {
                return &s;
            }
        }
    }
    return nullptr;
}

// Comparing addresses is enough because typeOf keeps one TypeInfo per class. Only bases declared
// through TypeBuilder::base() are seen, whatever the C++ inheritance says.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::add(TypeInfo& info, std::string name) {
    // Defining a type again replaces what it declared before.
    if (byName_.contains(name)) {
        info.fields.clear();
        info.operations.clear();
        info.statics.clear();
    }
    info.name = std::move(name);
    for (auto& s : info.statics) {
        // staticField copies the type's name when it runs, so statics recorded before this call
        // still carry the earlier one.
        s.className = info.name;
    }
    // emplace refuses a name already present, which keeps a redefined type from being listed twice
    // in order_.
    if (byName_.emplace(info.name, &info).second) {
        order_.push_back(&info);
    }
}

ClassBuilder Registry::defineClass(std::string name) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        // Unlike define, this keeps the members already declared, so several places can add to one
        // class.
        return ClassBuilder(*it->second);
    }
    // Held by unique_ptr so that growing the vector does not move the TypeInfo that byName_,
    // order_ and builders point to.
    plainClasses_.push_back(std::make_unique<TypeInfo>());
    TypeInfo& info = *plainClasses_.back();
    add(info, std::move(name));
    return ClassBuilder(info);
}

const TypeInfo* Registry::find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const { return {order_.begin(), order_.end()}; }

// Visits just each type's own statics; those of a base are restored through the base's own
// registration.
void Registry::resetStatics() const {
    for (const TypeInfo* t : order_) {
        for (const auto& s : t->statics) {
            s.reset();
        }
    }
}

const StaticInfo* Registry::findStatic(std::string_view qualified) const {
    // Splits at the last dot: "Rifle.myScript" looks up type Rifle, then myScript in it or its
    // bases.
    const auto dot = qualified.rfind('.');
    if (dot == std::string_view::npos) {
        return nullptr;
    }
    const TypeInfo* t = find(qualified.substr(0, dot));
    return t ? t->findStatic(qualified.substr(dot + 1)) : nullptr;
}

void resetStatics() { Registry::instance().resetStatics(); }

}  // namespace engine
