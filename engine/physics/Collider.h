#pragma once
// Colliders: the shapes physics sees. A collider whose object (or an ancestor) has a rigid body moves with that
// body; any other collider is static level geometry. The object's scale applies to the shape.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics;
class Rigidbody;

namespace detail {
struct ColliderProxy;

/// A pointer a copied component does not take over: a copy starts out unattached and attaches on its own.
template <class T>
struct Unshared {
    T* ptr = nullptr;
    Unshared() = default;
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) { return *this; }
};
}  // namespace detail

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

/// A collider's shape in its object's own space, before scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};      // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 X, 1 Y, 2 Z
};

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    /// A trigger reports overlaps (onTriggerEnter/Exit) and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    /// The rigid body this collider moves with: on its object or the nearest ancestor. Null when static.
    Rigidbody* attachedRigidbody() const;

    /// Creation order; it breaks ties in query results.
    uint64_t creationIndex() const { return creationIndex_; }

    virtual ShapeDesc shape() const = 0;

    /// Its record in the physics system (opaque outside the physics module); null while not simulated.
    detail::ColliderProxy* proxy() const { return proxy_.ptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    /// Subclasses call this when a shape setting changes, so physics rebuilds the shape.
    void shapeChanged();

private:
    friend class Physics;
    friend class CharacterController;

    detail::Unshared<detail::ColliderProxy> proxy_;
    uint64_t creationIndex_;
    bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    ShapeDesc shape() const override;

private:
    Vec3 size_{1.0f};
    Vec3 center_{0.0f};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    ShapeDesc shape() const override;

private:
    float radius_ = 0.5f;
    Vec3 center_{0.0f};
};

/// A capsule along its object's Y axis (or X / Z through `direction`); height is end to end, caps included.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    int direction() const { return direction_; }
    void setDirection(int axis);  // 0 X, 1 Y, 2 Z
    ShapeDesc shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 center_{0.0f};
    int direction_ = 1;
};

}  // namespace engine
