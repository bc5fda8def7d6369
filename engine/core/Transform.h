#pragma once
// Position, rotation and scale of a game object, relative to its parent. Every object has exactly one, as its
// first component; the hierarchy itself lives in GameObject.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space : uint8_t { Self, World };

class Transform final : public Component {
public:
    Transform() = default;
    /// A copy takes the pose, not the record of having moved.
    Transform(const Transform& other);
    ~Transform() override;

    // --- local ---
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

    // --- world ---
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }
    /// Turns the object so that +Z points along `direction` (world space).
    void setForward(const Vec3& direction) { setRotation(math::lookRotation(direction)); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const;
    Vec3 transformVector(const Vec3& local) const;

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);
    void lookAt(const Transform& target, const Vec3& up = math::kUp) { lookAt(target.position(), up); }

    // --- hierarchy (delegates to the game object) ---
    /// The parent's transform, kept here by the world whenever the object changes parent (null: a root).
    Transform* parent() const { return parent_; }
    /// Moves under `parent` (null: the scene root). With worldPositionStays the world pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    /// A descendant by a path of names such as "Arms/Rifle/Muzzle"; null when absent.
    Transform* find(std::string_view path) const;
    Transform* root() const;
    bool isChildOf(const Transform& ancestor) const;

    /// Whether the pose changed since physics last synced with it. Every transform that reads true is in its
    /// world's list of moved transforms (World::movedTransforms), once; physics looks only at those, so geometry
    /// that never moves costs nothing per step.
    bool hasChanged() const { return hasChanged_; }
    /// Forgets every move of the world's transforms: physics calls it once it has synced with them.
    static void clearMoved(std::vector<Transform*>& moved);

    /// A counter that moves on whenever any transform's pose changes, so that a consumer such as physics can
    /// tell at a glance that nothing moved since it last looked.
    static uint64_t poseStamp() { return poseStamp_; }

private:
    friend class World;  // a move to another parent changes the world pose of the whole subtree

    void markChanged() {
        ++poseStamp_;
        invalidateWorld();
        if (!hasChanged_) {
            noteMoved();
        }
    }
    void noteMoved();
    /// Drops the cached world pose of this transform and of everything below it. A transform without a cache has
    /// none below it either (a cache is built from the parent's), so the walk stops there; it does not look at the
    /// children at all when none has built one since the last walk (the parts nothing reads, such as meshes
    /// when nothing draws).
    void invalidateWorld() {
        if (worldValid_) {
            invalidateSubtree();
        }
    }
    void invalidateSubtree();
    /// The cached world matrix, rotation and scale, rebuilt from the parent's when a pose above or here changed.
    void refreshWorld() const {
        if (!worldValid_) {
            rebuildWorld();
        }
    }
    void rebuildWorld() const;

    static inline uint64_t poseStamp_ = 0;
    // What a walk up the tree or a look at the cache reads, with the local pose, on one cache line, and the
    // world matrix on the next: physics reads the pose of every moved limb every step.
    alignas(64) Transform* parent_ = nullptr;
    bool hasChanged_ = false;
    mutable bool worldValid_ = false;
    mutable bool validBelow_ = false;  // a child may hold a world cache (set when one builds it)
    int32_t movedSlot_ = -1;
    std::vector<Transform*>* movedList_ = nullptr;  // the world's list while this transform is in it
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = math::identity();
    Vec3 localScale_{1.0f};
    mutable Mat4 worldMatrix_{1.0f};
    mutable Quat worldRotation_ = math::identity();
    mutable Vec3 worldScale_{1.0f};
};

}  // namespace engine
