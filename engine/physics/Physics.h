#pragma once
// Physics: the world system that runs Bullet behind the collider, rigid body and character components.
//
//   world.addSystem<Physics>();
//   RaycastHit hit;
//   if (Physics::current()->raycast(eye, forward, 100.0f, kDefaultRaycastMask & ~(1u << 9), hit)) { ... }
//
// Layers are the objects' layers (0-31); a 32x32 matrix says which layers collide. Queries take a mask of layers.
// Queries see the transforms as they are now: anything moved since the last step is brought up to date first,
// except a ragdoll's living limbs, which follow their animated pose at each physics step (a query between two
// steps finds them where the last step placed them, at most a frame behind the drawn pose). Living limbs meet
// triggers, moving bodies and every query, but pass through bodies lying at rest (see LimbBroadphase.h); their
// velocities (which a released ragdoll keeps) come from the move between two steps.
// Contact hooks run after each step (frame stage 2): onTriggerEnter/Exit and onCollisionEnter, each once per
// pair that starts (or stops) touching, on the components of both objects and of their rigid bodies' objects.
// A pair ends when its colliders separate or one is disabled (reported after the next step) or destroyed
// (reported at once, while the collider still exists).
//
// Colliders and bodies enabled before the system was added join it at the start of the next frame.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class CharacterController;
class ConstantForce;

using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
/// Objects on this layer are ignored by rays cast with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultRaycastMask = ~(1u << kIgnoreRaycastLayer);
/// What "no limit" means for a query's distance.
inline constexpr float kMaxQueryDistance = 10000.0f;

inline constexpr LayerMask layerBit(int layer) { return 1u << static_cast<unsigned>(layer); }

/// Whether a query reports trigger colliders.
enum class QueryTriggers : uint8_t { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with; null for static geometry
    Vec3 point{0.0f};
    Vec3 normal{0.0f};               // of the surface hit, pointing back toward the ray
    float distance = 0.0f;           // from the origin along the ray
};

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};       // pointing from the other collider toward this one
    float separation = 0.0f;  // negative while the two overlap
};

/// What onCollisionEnter receives, seen from the receiving side.
struct Collision {
    Collider* collider = nullptr;      // the other side
    Collider* thisCollider = nullptr;  // the receiving side's collider
    GameObject* gameObject = nullptr;  // the other side's object
    Rigidbody* rigidbody = nullptr;    // the other side's body; null when it is static
    Vec3 relativeVelocity{0.0f};       // the other side's velocity minus this side's, just before they met
    Vec3 impulse{0.0f};                // what the solver applied to this side in the step they met
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};

    const Vec3& point() const { return contacts[0].point; }
    const Vec3& normal() const { return contacts[0].normal; }
};

class Physics final : public WorldSystem {
public:
    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// The physics of the current world; null when it has none.
    static Physics* current();

    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    // --- layers ---
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// The layers that collide with `layer`.
    LayerMask collisionMask(int layer) const;

    // --- queries (directions need not be normalised) ---
    /// The nearest hit along the ray within maxDistance.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxQueryDistance,
                 LayerMask mask = kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::Ignore);
    /// The nearest hit on the segment from `from` to `to`.
    bool linecast(const Vec3& from, const Vec3& to, LayerMask mask, RaycastHit& hit,
                  QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every collider the ray crosses, one hit each, nearest first (ties: creation order). Fills `hits` (cleared
    /// first) and returns how many.
    int raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                   std::vector<RaycastHit>& hits, QueryTriggers triggers = QueryTriggers::Ignore);
    /// Colliders that overlap the sphere, ordered by the distance from `center` to the collider's surface (0 when
    /// the centre is inside it), ties by creation order. Fills `out` (cleared first) and returns how many.
    int overlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                      QueryTriggers triggers = QueryTriggers::Ignore);
    /// A sphere swept along the ray; the first collider it touches. A collider the sphere already overlaps at
    /// the start is not reported.
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, LayerMask mask,
                    RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    /// The nearest hit along the ray within maxDistance on a collider outside `skipped` (neither that object nor
    /// anything below it): what a soldier sees past his own body. The first of raycastAll()'s hits that is not
    /// `skipped`'s (ties: creation order), without gathering and sorting the others.
    bool raycastPast(const GameObject& skipped, const Vec3& origin, const Vec3& direction, float maxDistance,
                     LayerMask mask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);

    /// Pushes moved transforms into the simulation now. Queries and steps do this themselves.
    void syncTransforms();

    // --- the frame loop ---
    void beginFrame(World& world) override;
    void simulate(World& world, float step) override;
    void afterSimulate(World& world) override;

    /// Engine internals, shared by the physics components' own code.
    struct Impl;
    Impl& internals() { return *impl_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class ConstantForce;
    friend btDiscreteDynamicsWorld& nativeWorld(Physics&);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
