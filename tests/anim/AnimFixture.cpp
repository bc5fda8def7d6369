/*
 * Registers the engine types and the event recorder once per process, and starts each test with
 * reset statics and an empty log capture.
 */
#include "AnimFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace animtest {

void EventRecorder::stopAll() {
    calls.emplace_back("stopAll");
    if (auto* a = gameObject().getComponent<engine::Animation>()) {
        a->stop();
    }
}

namespace {
void registerTestTypes() {
    static const bool done = [] {
        engine::registerCoreTypes();
        engine::registerAnimTypes();
        engine::Registry::instance()
            .define<EventRecorder>("AnimEventRecorder")
            .op("mark", &EventRecorder::mark)
            .op("stopAll", &EventRecorder::stopAll);
        engine::Log::setQuiet(true);
        return true;
    }();
    (void)done;
}
}  // namespace

// The comma expression registers the types before the system is added; world is declared before
// animation, so it already exists here.
AnimWorld::AnimWorld() : animation((registerTestTypes(), world.addSystem<engine::AnimationSystem>())) {
    engine::resetStatics();
    engine::Log::clearCaptured();
}

}  // namespace animtest
