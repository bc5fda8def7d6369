#pragma once
// A component: behaviour attached to a game object.
//
// The engine calls a component's hooks in this order: awake (the first time its object is active), onEnable,
// start (once, before its first update), then every physics step fixedUpdate, every frame update and
// lateUpdate, and onDisable / onDestroy on the way out. Only hooks a class overrides cost anything per frame:
// the world keeps one list per frame hook, filled from what each class overrides.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Transform;
class World;
class TypeInfo;
class Collider;
struct Collision;

enum class Hook : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
constexpr int kFrameHookCount = 3;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies settings, not identity or attachment
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // --- hooks (public so that the world can tell which a class overrides) ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onAnimatorIK(int /*layer*/) {}

    GameObject& gameObject() const { return *gameObject_; }
    /// Whether the component is on an object yet (a copy being made is not).
    bool attached() const { return gameObject_ != nullptr; }
    /// The object's transform (kept here as well: physics and animation ask for it for every part, every step).
    Transform& transform() const { return *transform_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    /// Whether this component wants its hooks; a component runs only when enabled and its object is active.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // --- calls by name ---
    /// Calls the named operation of this component after `delay` seconds of scaled time, even while inactive.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float rate);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();  // every pending call of this component
    bool isInvoking(std::string_view operation) const;

    /// Runs a timed sequence owned by this component; it stops when the object is deactivated or destroyed.
    CoroutineHandle startCoroutine(Coroutine coroutine);
    void stopCoroutine(CoroutineHandle handle);
    void stopAllCoroutines();

    /// Calls a registered operation of this component by name; false when it has none by that name.
    bool callOperation(std::string_view operation, const ValueList& args = {}, Value* result = nullptr);

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, set with gameObject_
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // enabled hooks delivered, in the frame-hook lists
    bool destroying_ = false;
    int32_t hookSlot_[kFrameHookCount] = {-1, -1, -1};
    int32_t startSlot_ = -1;
};

}  // namespace engine
