#pragma once
// How every game test world starts: the engine's and the game's types (and a test's own stand-ins), statics at
// their start values, a fixed seed, a captured and quiet log, an in-memory store as the current one, and every
// engine service over content/.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Prefs;
class World;
}  // namespace engine

namespace game::testing {

/// Prepares `world`; `standIns` registers a test's own types after the game's and before the statics reset.
/// The store made is kept in `prefs` and is the current one until `endGameWorld`.
void beginGameWorld(engine::World& world, std::unique_ptr<engine::Prefs>& prefs, uint32_t seed,
                    const std::function<void()>& standIns = {});
void endGameWorld();

}  // namespace game::testing
