#pragma once
// The Bullet world behind a Physics system, for benchmarks and tools that compare against raw Bullet. Game code
// never needs it.

class btDiscreteDynamicsWorld;

namespace engine {

class Physics;

btDiscreteDynamicsWorld& nativeWorld(Physics& physics);

}  // namespace engine
