/*
 * Builds a scene-tree node with its transform, finds children and components, and delivers
 * messages by name. Activation and newly added components are passed on to the world, and
 * parenting to the transform. Searches for children and components pass over what is being
 * destroyed. Static stamps record layer and component changes so that others can tell when what
 * they kept is out of date.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// The transform is wired by hand and becomes the first component, without going through
// addComponent, so the world gets no onComponentAdded for it.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->transform_ = transform.get();
    transform->type_ = &typeOf<Transform>();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("{}: layer {} is outside 0..31", path(), layer);
        return;
    }
    // Setting the same layer again leaves the stamp alone, which spares physics a needless
    // re-filing.
    if (layer_ != layer) {
        layer_ = layer;
        ++layerStamp_;
    }
}

void GameObject::setPhysicsRecord(void* record) {
    // Counts change only between null and non-null; swapping one record for another leaves them as
    // they are.
    if ((record != nullptr) != (physicsRecord_ != nullptr)) {
        countPhysicsRecords(record != nullptr ? 1 : -1);
    }
    physicsRecord_ = record;
}

// For Root/Arm/Hand, a first record on Hand adds 1 to all three; clearing it takes 1 from each.
void GameObject::countPhysicsRecords(int delta) {
    for (GameObject* o = this; o != nullptr; o = o->parent_) {
        o->physicsBelow_ += delta;
    }
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Set before the call, so the world works from the new flag.
    activeSelf_ = active;
    world_->updateActivation(*this);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name && !c->destroyPending_) {
            return c.get();
        }
    }
    return nullptr;
}

// Takes one name off the front and recurses on the rest: "Arms/Rifle" finds Arms, then Rifle, then
// returns Rifle for the empty path. Stripping slashes at each level makes leading, doubled and
// trailing ones harmless. A named part follows only the first matching child, while "*" tries one
// child after another.
GameObject* GameObject::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return const_cast<GameObject*>(this);
    }
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // Without the npos case, slash + 1 would wrap to 0 and the rest would be the whole name again,
    // so Rifle would be sought below Rifle.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part != "*") {
        const GameObject* next = findChild(part);
        return next != nullptr ? next->findPath(rest) : nullptr;
    }
    // Any one child: the first from which the rest of the path leads somewhere (a clone whose name was drawn at
    // random, under its spawner).
    for (const auto& c : children_) {
        // This loop bypasses findChild, so it has to skip dying children itself.
        if (c->destroyPending_) {
            continue;
        }
        if (GameObject* found = c->findPath(rest)) {
            return found;
        }
    }
    return nullptr;
}

std::string GameObject::path() const {
    if (parent_ == nullptr) {
        return name_;
    }
    return parent_->path() + "/" + name_;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    // Starts at the parent, so an object does not count as its own descendant.
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    transform_->setParent(parent ? &parent->transform() : nullptr, worldPositionStays);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* c = component.get();
    // The back-pointers and type must be in place before the world hears of the component, since
    // world() and type() dereference them. Only the address of type is kept, so it must outlive
    // the component.
    c->gameObject_ = this;
    c->transform_ = transform_;
    c->type_ = &type;
    components_.push_back(std::move(component));
    ++structureStamp_;
    world_->onComponentAdded(*c);
    return c;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        // Accepts a match by registered type or, where the type supplies one, by its isInstance
        // test. The earliest added match wins.
        if (!c->destroying_ && c->type_ != nullptr && (c->type_->isA(type) || (type.isInstance && type.isInstance(*c)))) {
            return c.get();
        }
    }
    return nullptr;
}

namespace {

// Activity is checked once, before the loop, so a receiver that deactivates the object does not
// stop the remaining calls. An empty argument gives an empty list rather than a list holding one
// empty value.
int deliver(GameObject& object, std::string_view operation, const Value& argument) {
    if (!object.activeInHierarchy()) {
        return 0;
    }
    int received = 0;
    ValueList args;
    if (!argument.isNone()) {
        args.push_back(argument);
    }
    // Index loop: a receiver may add components to its own object.
    const auto& comps = object.components();
    // The size is read again on each pass, so components added meanwhile are reached too.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->alive() && c->type().findOperation(operation) != nullptr) {
            // A call that fails is not counted as received.
            received += c->callOperation(operation, args) ? 1 : 0;
        }
    }
    return received;
}

}  // namespace

int GameObject::sendMessage(std::string_view operation, const Value& argument) {
    return deliver(*this, operation, argument);
}

int GameObject::sendMessageUpwards(std::string_view operation, const Value& argument) {
    int received = 0;
    // An inactive object adds 0 but does not end the climb.
    for (GameObject* o = this; o != nullptr; o = o->parent_) {
        received += deliver(*o, operation, argument);
    }
    return received;
}

int GameObject::broadcastMessage(std::string_view operation, const Value& argument) {
    int received = deliver(*this, operation, argument);
    // Indexed like the loop in deliver, so children appended by a receiver do not invalidate it.
    for (size_t i = 0; i < children_.size(); ++i) {
        received += children_[i]->broadcastMessage(operation, argument);
    }
    return received;
}

}  // namespace engine
