#pragma once
// Ray casts through the broadphase with an exact test for each of the engine's shapes (box, sphere, capsule, and
// compounds of them) instead of Bullet's iterative convex cast, which stops within a centimetre and a half of
// the surface and costs a few dozen support-point steps for every object the ray's path crosses. Results are
// reported to a Bullet ray callback as Bullet would report them: the nearest surface the ray enters, its normal
// in world space, the compound child in the shape info; a ray that starts inside a shape does not hit it. Other
// shapes go through Bullet's own test. Only the physics module's own .cpp files include this header.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// Where a ray from `from` to `to` first enters `shape` placed at `pose`: the fraction of the way and the surface
/// normal in world space. False when it misses, starts inside or the shape is not one of the engine's.
bool enterShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal);

/// Whether enterShape() handles this shape (and each child of a compound).
bool hasExactRayTest(const btCollisionShape& shape);

/// Casts the ray through `world`'s broadphase, reporting every hit that `callback` asks for.
void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

}  // namespace engine::detail
