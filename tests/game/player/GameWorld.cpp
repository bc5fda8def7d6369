/*
 * Prepares the shared engine state for a test in a fixed order: types are registered before the
 * statics are reset, so the reset covers them, and the store is current before the engine systems
 * are installed.
 */
#include "tests/game/player/GameWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"

namespace game::testing {

void beginGameWorld(engine::World& world, std::unique_ptr<engine::Prefs>& prefs, uint32_t seed,
                    const std::function<void()>& standIns) {
    engine::registerEngineTypes();
    registerGameTypes();
    if (standIns) {
        standIns();
    }
    engine::resetStatics();
    engine::Random::seed(seed);
    engine::Log::setEnabled(true);
    engine::Log::setQuiet(true);
    engine::Log::clearCaptured();
    prefs = engine::Prefs::inMemory();
    engine::Prefs::setCurrent(prefs.get());
    engine::installEngineSystems(world, RIDGESHOT_CONTENT_DIR);
}

// Only a raw pointer to the caller's store is current, so this has to run before that store is
// destroyed.
void endGameWorld() { engine::Prefs::setCurrent(nullptr); }

}  // namespace game::testing
