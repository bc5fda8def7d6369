/*
 * Keeps a list of copies of one template, handing them out by switching them on and taking them
 * back by switching them off. `take` tries a free item first, then a new copy, then the item
 * handed out longest ago; `release`, or the timed return in `update`, puts an item back under the
 * pool's own object. An item counts as free when its `out` flag is clear or its object is switched
 * off, so a user can give one back just by deactivating it.
 */
#include "squadai/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace squadai {

void ObjectPool::awake() {
    items_.clear();  // a clone's copied list would name the original's items
    // With `initialSize` 8 and `maxSize` 4 only four copies are made; without a template, none.
    const int32_t count = std::min(initialSize, maxSize);
    for (int32_t i = 0; i < count && prefab; ++i) {
        grow();
    }
}

// The pointer returned points into `items_`, so it holds only until the list next grows or
// shrinks.
ObjectPool::Item* ObjectPool::grow() {
    const engine::GameObject* original = prefab.get();
    if (original == nullptr || size() >= maxSize) {
        return nullptr;
    }
    engine::GameObject& copy = world().instantiate(*original, &gameObject());
    copy.setActive(false);
    items_.push_back(Item{&copy, false, 0.0f});
    return &items_.back();
}

ObjectPool::Item* ObjectPool::find(const engine::GameObject& object) {
    for (Item& item : items_) {
        if (item.object.get() == &object) {
            return &item;
        }
    }
    return nullptr;
}

bool ObjectPool::owns(const engine::GameObject& item) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.object.get() == &item; });
}

int32_t ObjectPool::outstanding() const {
    return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(), [](const Item& i) {
        return i.object && i.out && i.object->activeSelf();
    }));
}

engine::GameObject* ObjectPool::take(const engine::Vec3& position, const engine::Quat& rotation,
                                     engine::GameObject* parent) {
    // Items destroyed with whatever they were parented to are gone for good.
    std::erase_if(items_, [](const Item& i) { return !i.object; });
    Item* chosen = nullptr;
    for (Item& item : items_) {
        // An item that switched itself off (a bullet that hit) is free again.
        if (!item.out || !item.object->activeSelf()) {
            chosen = &item;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen = grow();
    }
    if (chosen == nullptr && !items_.empty()) {
        // The pool is full, so the item with the earliest `since` is taken back from its user
        // while still in use.
        chosen = &*std::min_element(items_.begin(), items_.end(),
                                    [](const Item& a, const Item& b) { return a.since < b.since; });
    }
    if (chosen == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = *chosen->object;
    object.setActive(false);  // a reused item starts afresh
    object.setParent(parent, false);
    object.transform().setPositionAndRotation(position, rotation);
    chosen->out = true;
    chosen->since = engine::Time::now();
    // Switched on last, with parent and place already set. Enabling a `Projectile` clears its
    // flight, so it must be launched after `take` returns.
    object.setActive(true);
    return &object;
}

void ObjectPool::release(engine::GameObject& object) {
    Item* item = find(object);
    // An object this pool did not make is left untouched.
    if (item == nullptr) {
        return;
    }
    item->out = false;
    object.setActive(false);
    object.setParent(&gameObject(), false);
}

void ObjectPool::update() {
    if (lifeTime <= 0.0f) {
        return;
    }
    const float now = engine::Time::now();
    for (Item& item : items_) {
        // With a `lifeTime` of 0.5, an item taken at 10.0 returns in the first update at 10.5 or
        // later. Items that switched themselves off are collected here too.
        if (item.out && item.object && now - item.since >= lifeTime) {
            release(*item.object);
        }
    }
}

}  // namespace squadai
