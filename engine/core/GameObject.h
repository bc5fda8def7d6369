#pragma once
// A game object: a named node of the scene tree with a tag, a layer, an active flag, a transform and components.
// It is effectively active only when it and all its ancestors are active.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31
    /// Goes up whenever any object changes layer, so that physics re-files its colliders only when needed.
    static uint64_t layerStamp() { return layerStamp_; }
    /// Goes up whenever a component is added or destroyed, or an object joins, leaves or changes its place in the
    /// tree: while it stands still, a look-up that ignores activity (getComponent, getComponentInParent,
    /// getComponentInChildren(true)) gives the same answer, which KeptLookup relies on.
    static uint64_t structureStamp() { return structureStamp_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    /// A direct child by name.
    GameObject* findChild(std::string_view name) const;
    /// A descendant by a path of names ("Arms/Rifle"); a "*" stands for any one child ("Spawner/*/Head").
    GameObject* findPath(std::string_view path) const;
    /// Names from the root down, joined by '/'.
    std::string path() const;
    void setParent(GameObject* parent, bool worldPositionStays = true);
    bool isDescendantOf(const GameObject& ancestor) const;

    // --- components ---
    template <class T>
    T* addComponent();
    /// Adds a component built elsewhere (the scene loader, instantiation).
    Component* addComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;

    // --- messages by name ---
    /// Calls the named operation on every component of this object that has it; none is no error.
    /// Returns how many components received it. An inactive object receives nothing.
    int sendMessage(std::string_view operation, const Value& argument = {});
    /// The same for this object and each of its ancestors, nearest first.
    int sendMessageUpwards(std::string_view operation, const Value& argument = {});
    /// The same for this object and all its descendants.
    int broadcastMessage(std::string_view operation, const Value& argument = {});

    /// Scheduled for destruction at the end of this frame.
    bool destroyPending() const { return destroyPending_; }
    /// Belongs to the scene with this handle (0: none); objects kept across loads keep theirs.
    int scene() const { return scene_; }

    // --- the physics system's record of the colliders and bodies on this object (opaque to everything else) ---
    void* physicsRecord() const { return physicsRecord_; }
    /// Sets or clears the record, counting it in physicsRecordsBelow() of this object and every ancestor.
    void setPhysicsRecord(void* record);
    /// Objects holding a physics record in this subtree, this one included. Physics looking for the colliders
    /// below a moved transform skips subtrees without any (a camera carrying a hundred rifle parts).
    int physicsRecordsBelow() const { return physicsBelow_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* firstInChildren(bool includeInactive) const;
    /// Adds `delta` to the record count of this object and of every ancestor.
    void countPhysicsRecords(int delta);

    static inline uint64_t layerStamp_ = 0;
    static inline uint64_t structureStamp_ = 0;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool keepOnLoad_ = false;
    int scene_ = 0;
    int physicsBelow_ = 0;
    void* physicsRecord_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
const TypeInfo& typeOf();

template <class T>
T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T*>(addComponent(std::unique_ptr<Component>(new T()), typeOf<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
            out.push_back(t);
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive);
    }
}

// The same order as collectInChildren, stopping at the first; nothing allocated, as agents ask every frame.
template <class T>
T* GameObject::firstInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
            return t;
        }
    }
    for (const auto& child : children_) {
        if (T* t = child->template firstInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    return firstInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine

// addComponent<T> needs the type information of T, which the reflection header defines.
#include "engine/core/Reflection.h"  // IWYU pragma: export
