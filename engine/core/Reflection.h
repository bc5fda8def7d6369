#pragma once
// Reflection: what the scene loader, the automation console, calls by name and the reset of statics know about
// the classes of the engine and the game.
//
//   Registry::instance().define<Rifle>("Rifle")
//       .field("speed", &Rifle::speed)
//       .field("player", &Rifle::player)                  // Ref<GameObject> or Ref<SomeComponent>
//       .op("Reload", &Rifle::Reload)                      // any arity of supported value types
//       .staticField("myScript", &Rifle::myScript);        // its value now is its initial value
//
// A class without components (a holder of statics) is defined with defineClass("Name").

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;

// --- enums ---

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int32_t>> entries;
    const char* nameOf(int32_t value) const;
    bool valueOf(std::string_view entryName, int32_t& out) const;
};

/// Specialise for each reflected enum: `template <> struct EnumTraits<Mode> { static const EnumInfo& info(); };`
template <class E>
struct EnumTraits;

// --- conversion of C++ values to and from Value ---

template <class T, class = void>
struct ValueTraits;

namespace detail {
bool toBool(const Value& v, bool& out);
bool toInt(const Value& v, int32_t& out);
bool toFloat(const Value& v, float& out);
GameObject* objectOf(const Value& v);
Component* componentOf(const Value& v, const TypeInfo* type);
}  // namespace detail

template <>
struct ValueTraits<bool> {
    static TypeDesc desc() { return {ValueKind::Bool}; }
    static Value to(bool v) { return Value(v); }
    static bool from(const Value& v, bool& out) { return detail::toBool(v, out); }
};
template <>
struct ValueTraits<int32_t> {
    static TypeDesc desc() { return {ValueKind::Int}; }
    static Value to(int32_t v) { return Value(v); }
    static bool from(const Value& v, int32_t& out) { return detail::toInt(v, out); }
};
template <>
struct ValueTraits<float> {
    static TypeDesc desc() { return {ValueKind::Float}; }
    static Value to(float v) { return Value(v); }
    static bool from(const Value& v, float& out) { return detail::toFloat(v, out); }
};
template <>
struct ValueTraits<std::string> {
    static TypeDesc desc() { return {ValueKind::String}; }
    static Value to(const std::string& v) { return Value(v); }
    static bool from(const Value& v, std::string& out) {
        if (const auto* s = v.as<std::string>()) {
            out = *s;
            return true;
        }
        return false;
    }
};
// For operation parameters only: the view points into the argument, which outlives the call.
template <>
struct ValueTraits<std::string_view> {
    static TypeDesc desc() { return {ValueKind::String}; }
    static Value to(std::string_view v) { return Value(std::string(v)); }
    static bool from(const Value& v, std::string_view& out) {
        if (const auto* s = v.as<std::string>()) {
            out = *s;
            return true;
        }
        return false;
    }
};
template <class T, ValueKind K>
struct PlainValueTraits {
    static TypeDesc desc() { return {K}; }
    static Value to(const T& v) { return Value(v); }
    static bool from(const Value& v, T& out) {
        if (const auto* p = v.as<T>()) {
            out = *p;
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<Vec2> : PlainValueTraits<Vec2, ValueKind::Vec2> {};
template <>
struct ValueTraits<Vec3> : PlainValueTraits<Vec3, ValueKind::Vec3> {};
template <>
struct ValueTraits<Color> : PlainValueTraits<Color, ValueKind::Color> {};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static TypeDesc desc() { return {ValueKind::Enum, ValueKind::None, &EnumTraits<E>::info()}; }
    static Value to(E v) { return Value(EnumValue{static_cast<int32_t>(v), &EnumTraits<E>::info()}); }
    static bool from(const Value& v, E& out) {
        int32_t n = 0;
        if (const auto* e = v.as<EnumValue>()) {
            n = e->value;
        } else if (const auto* s = v.as<std::string>()) {
            if (!EnumTraits<E>::info().valueOf(*s, n)) {
                return false;
            }
        } else if (!detail::toInt(v, n)) {
            return false;
        }
        out = static_cast<E>(n);
        return true;
    }
};

template <>
struct ValueTraits<Ref<GameObject>> {
    static TypeDesc desc() { return {ValueKind::ObjectRef}; }
    static Value to(const Ref<GameObject>& v) { return Value(v.get()); }
    static bool from(const Value& v, Ref<GameObject>& out) {
        if (!v.isNone() && !v.as<ObjectRefValue>() && !v.as<ComponentRefValue>()) {
            return false;
        }
        out = detail::objectOf(v);
        return true;
    }
};

template <class T>
const TypeInfo& typeOf();

template <class T>
struct ValueTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static TypeDesc desc() { return {ValueKind::ComponentRef, ValueKind::None, nullptr, &typeOf<T>()}; }
    static Value to(const Ref<T>& v) { return Value(static_cast<Component*>(v.get())); }
    static bool from(const Value& v, Ref<T>& out) {
        if (v.isNone()) {
            out = nullptr;
            return true;
        }
        if (!v.as<ObjectRefValue>() && !v.as<ComponentRefValue>()) {
            return false;
        }
        out = dynamic_cast<T*>(detail::componentOf(v, &typeOf<T>()));
        // A reference to an object that lacks the component is an error, a null reference is not.
        return out || detail::objectOf(v) == nullptr;
    }
};

template <class T>
struct ValueTraits<std::vector<T>> {
    static TypeDesc desc() {
        TypeDesc d = ValueTraits<T>::desc();
        d.element = d.kind;
        d.kind = ValueKind::List;
        return d;
    }
    static Value to(const std::vector<T>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const auto& e : v) {
            list.push_back(ValueTraits<T>::to(e));
        }
        return Value(std::move(list));
    }
    static bool from(const Value& v, std::vector<T>& out) {
        const auto* list = v.as<ValueList>();
        if (!list) {
            return false;
        }
        std::vector<T> result(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            if (!ValueTraits<T>::from((*list)[i], result[i])) {
                return false;
            }
        }
        out = std::move(result);
        return true;
    }
};

template <class T, size_t N>
struct ValueTraits<std::array<T, N>> {
    static TypeDesc desc() { return ValueTraits<std::vector<T>>::desc(); }
    static Value to(const std::array<T, N>& v) { return ValueTraits<std::vector<T>>::to({v.begin(), v.end()}); }
    static bool from(const Value& v, std::array<T, N>& out) {
        std::vector<T> tmp;
        if (!ValueTraits<std::vector<T>>::from(v, tmp) || tmp.size() != N) {
            return false;
        }
        std::copy(tmp.begin(), tmp.end(), out.begin());
        return true;
    }
};

template <class T>
using Traits = ValueTraits<std::remove_cvref_t<T>>;

// --- type information ---

struct FieldInfo {
    std::string name;
    TypeDesc desc;
    std::function<Value(const Component& self)> get;
    std::function<bool(Component& self, const Value& value)> set;  // false when the value does not fit
};

struct OperationInfo {
    std::string name;
    std::vector<TypeDesc> params;
    bool returnsValue = false;
    // Calls with `self` (null for a static operation). False with a reason in `error` when the arguments do not fit.
    std::function<bool(Component* self, const ValueList& args, Value& result, std::string& error)> call;
    // Needs no component: callers that have none (the console's `call Class.Operation`) may call only these.
    bool isStatic = false;
};

struct StaticInfo {
    std::string className;
    std::string name;
    TypeDesc desc;
    std::function<Value()> get;
    std::function<bool(const Value&)> set;
    std::function<void()> reset;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    uint8_t frameHooks = 0;  // bit per Hook the class overrides
    bool animatorIK = false;  // overrides onAnimatorIK: the animator's IK pass calls only these
    std::function<std::unique_ptr<Component>()> create;                    // null when not constructible
    std::function<std::unique_ptr<Component>(const Component&)> clone;      // null when not copyable
    std::function<bool(const Component&)> isInstance;                       // dynamic type test
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<StaticInfo> statics;
    /// Values a component keeps by name besides its fields (an animator's parameters), which the console reads
    /// as PATH:Type.NAME when the type has no field NAME. False when the component has no value by that name.
    std::function<bool(const Component&, std::string_view name, Value& out)> namedValue;

    bool hasHook(Hook h) const { return (frameHooks >> static_cast<int>(h)) & 1u; }
    /// Looks up a field or operation here and in the bases.
    const FieldInfo* findField(std::string_view fieldName) const;
    const OperationInfo* findOperation(std::string_view opName) const;
    const StaticInfo* findStatic(std::string_view staticName) const;
    /// The named-value reader of this type or its nearest base that has one; null when none has.
    const std::function<bool(const Component&, std::string_view, Value&)>* findNamedValue() const;
    /// Whether this type is `other` or derives from it.
    bool isA(const TypeInfo& other) const;
};

namespace detail {

template <class T>
uint8_t frameHooksOf() {
    uint8_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) {
        flags |= 1u << static_cast<int>(Hook::FixedUpdate);
    }
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) {
        flags |= 1u << static_cast<int>(Hook::Update);
    }
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) {
        flags |= 1u << static_cast<int>(Hook::LateUpdate);
    }
    return flags;
}

std::string demangledName(const char* mangled);

template <class T>
TypeInfo makeTypeInfo() {
    TypeInfo info;
    info.name = demangledName(typeid(T).name());
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        info.frameHooks = frameHooksOf<T>();
        info.animatorIK = !std::is_same_v<decltype(&T::onAnimatorIK), void (Component::*)(int)>;
        if constexpr (std::is_same_v<T, Component>) {
            info.isInstance = [](const Component&) { return true; };  // a field that takes any component
        } else {
            info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        }
    }
    return info;
}

template <class R, class... A>
std::vector<TypeDesc> paramDescs() {
    return {Traits<A>::desc()...};
}

// Unpacks a list of values into a call of `fn`. Extra arguments are ignored, as a message's argument is by an
// operation that takes none.
template <class R, class... A, class F, size_t... I>
bool invokeWith(F&& fn, const ValueList& args, Value& result, std::string& error, std::index_sequence<I...>) {
    if (args.size() < sizeof...(A)) {
        error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
        return false;
    }
    std::tuple<std::remove_cvref_t<A>...> unpacked;
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t bad = kNone;
    ((bad == kNone && !Traits<A>::from(args[I], std::get<I>(unpacked)) ? void(bad = I) : void()), ...);
    if (bad != kNone) {
        error = "argument " + std::to_string(bad + 1) + " is not " +
                kindName(paramDescs<R, A...>()[bad].kind);
        return false;
    }
    if constexpr (std::is_void_v<R>) {
        fn(std::get<I>(unpacked)...);
        result = Value();
    } else {
        result = Traits<R>::to(fn(std::get<I>(unpacked)...));
    }
    return true;
}


}  // namespace detail

/// The type information of a C++ class, created on first use; the registry names and fills it.
template <class T>
TypeInfo& mutableTypeOf() {
    static TypeInfo info = detail::makeTypeInfo<T>();
    return info;
}
template <class T>
const TypeInfo& typeOf() {
    return mutableTypeOf<T>();
}

/// Statics and static operations, shared by component types and plain classes.
template <class Self>
class StaticMembers {
public:
    explicit StaticMembers(TypeInfo& info) : info_(info) {}

    template <class R, class... A>
    Self& staticOp(std::string name, R (*fn)(A...)) {
        info_.operations.push_back(OperationInfo{
            std::move(name), detail::paramDescs<R, A...>(), !std::is_void_v<R>,
            [fn](Component*, const ValueList& args, Value& result, std::string& error) {
                return detail::invokeWith<R, A...>(fn, args, result, error, std::index_sequence_for<A...>{});
            },
            true});
        return self();
    }

    /// A class static; its value at this call is the value resetStatics() restores.
    template <class V>
    Self& staticField(std::string name, V* variable) {
        using D = std::remove_cvref_t<V>;
        D initial = *variable;
        info_.statics.push_back(StaticInfo{
            info_.name, std::move(name), Traits<D>::desc(), [variable] { return Traits<D>::to(*variable); },
            [variable](const Value& v) { return Traits<D>::from(v, *variable); },
            [variable, initial] { *variable = initial; }});
        return self();
    }

    TypeInfo& info() { return info_; }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    TypeInfo& info_;
};

/// Builds the reflection of a plain class: statics and static operations only.
class ClassBuilder : public StaticMembers<ClassBuilder> {
public:
    using StaticMembers::StaticMembers;
};

template <class T>
class TypeBuilder : public StaticMembers<TypeBuilder<T>> {
public:
    explicit TypeBuilder(TypeInfo& info) : StaticMembers<TypeBuilder<T>>(info) {}

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &typeOf<B>();
        return *this;
    }

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        using V = std::remove_cvref_t<M>;
        info_.fields.push_back(FieldInfo{
            std::move(name), Traits<V>::desc(),
            [member](const Component& self) { return Traits<V>::to(static_cast<const T&>(self).*member); },
            [member](Component& self, const Value& v) { return Traits<V>::from(v, static_cast<T&>(self).*member); }});
        return *this;
    }

    /// A field read and written through functions, such as a transform's world position.
    template <class G, class S>
    TypeBuilder& property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        info_.fields.push_back(FieldInfo{
            std::move(name), Traits<V>::desc(),
            [getter](const Component& self) { return Traits<V>::to(getter(static_cast<const T&>(self))); },
            [setter](Component& self, const Value& v) {
                V value{};
                if (!Traits<V>::from(v, value)) {
                    return false;
                }
                setter(static_cast<T&>(self), value);
                return true;
            }});
        return *this;
    }

    /// A field that can be read but not written (a setter refuses every value), such as a path's length left.
    template <class G>
    TypeBuilder& readOnly(std::string name, G getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        info_.fields.push_back(FieldInfo{
            std::move(name), Traits<V>::desc(),
            [getter](const Component& self) { return Traits<V>::to(getter(static_cast<const T&>(self))); },
            [](Component&, const Value&) { return false; }});
        return *this;
    }

    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& op(std::string name, R (C::*fn)(A...)) {
        return addOp<R, C, A...>(std::move(name), fn);
    }
    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& op(std::string name, R (C::*fn)(A...) const) {
        return addOp<R, C, A...>(std::move(name), fn);
    }

private:
    using StaticMembers<TypeBuilder<T>>::info_;

    template <class R, class C, class... A, class Fn>
    TypeBuilder& addOp(std::string name, Fn fn) {
        info_.operations.push_back(OperationInfo{
            std::move(name), detail::paramDescs<R, A...>(), !std::is_void_v<R>,
            [fn](Component* self, const ValueList& args, Value& result, std::string& error) {
                T* obj = static_cast<T*>(self);
                return detail::invokeWith<R, A...>([obj, fn](auto&&... a) { return (obj->*fn)(a...); }, args,
                                                   result, error, std::index_sequence_for<A...>{});
            }});
        return *this;
    }
};

class Registry {
public:
    static Registry& instance();

    /// Names and registers a class; the returned builder adds its fields, operations and statics.
    template <class T>
    TypeBuilder<T> define(std::string name) {
        TypeInfo& info = mutableTypeOf<T>();
        add(info, std::move(name));
        return TypeBuilder<T>(info);
    }

    /// A class that only holds statics and static operations.
    ClassBuilder defineClass(std::string name);

    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> types() const;

    /// Restores every registered static to the value it had when it was registered.
    void resetStatics() const;

    /// Every registered static as "Class.name".
    const StaticInfo* findStatic(std::string_view qualified) const;

private:
    void add(TypeInfo& info, std::string name);
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::vector<TypeInfo*> order_;
    std::vector<std::unique_ptr<TypeInfo>> plainClasses_;
};

/// Shorthand for Registry::instance().resetStatics(), which every test runs first.
void resetStatics();

}  // namespace engine
