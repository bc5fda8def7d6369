#pragma once
// A pool of reusable objects copied from one template: bullets, muzzle flashes. `take` hands out a free one
// (active, placed, optionally under a parent); it goes back when its user calls `release` or, with a
// `lifeTime`, by itself that many seconds later. A pool with nothing free grows up to `maxSize`, then reuses
// the item that has been out longest.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace squadai {

class ObjectPool : public engine::Component {
public:
    /// What the items are copied from (kept inactive; often an inactive child of the pool).
    engine::Ref<engine::GameObject> prefab;
    int32_t initialSize = 8;
    int32_t maxSize = 64;
    /// Seconds an item stays out before it returns by itself; 0: only `release` returns it.
    float lifeTime = 0.0f;

    engine::GameObject* take(const engine::Vec3& position, const engine::Quat& rotation,
                             engine::GameObject* parent = nullptr);
    void release(engine::GameObject& item);

    int32_t size() const { return static_cast<int32_t>(items_.size()); }
    int32_t outstanding() const;
    bool owns(const engine::GameObject& item) const;

    void awake() override;
    void update() override;

private:
    struct Item {
        engine::Ref<engine::GameObject> object;
        bool out = false;
        float since = 0.0f;
    };
    Item* grow();
    Item* find(const engine::GameObject& object);
    std::vector<Item> items_;
};

}  // namespace squadai
