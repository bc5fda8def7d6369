/*
 * Sets the control scheme once, at start, from the platform and the scene's test flag.
 */
#include "game/state/GameVar.h"

#include "engine/core/Reflection.h"

namespace game {

namespace {

constexpr bool kRunsOnAndroid =
#if defined(__ANDROID__)
    true;
#else
    false;
#endif

}  // namespace

engine::Ref<GameVar> GameVar::myScript;
int32_t GameVar::GameControlles = GameVar::kTouchControls;

void GameVar::awake() { myScript = this; }

void GameVar::start() {
    // || binds tighter than ?:, so either condition alone selects touch. Until this runs, the
    // static already reads touch.
    GameControlles = kRunsOnAndroid || Is_Test ? kTouchControls : kMouseControls;
}

void GameVar::registerType() {
    engine::Registry::instance()
        .define<GameVar>("GameVar")
        .field("Is_Test", &GameVar::Is_Test)
        .staticField("myScript", &myScript)
        .staticField("GameControlles", &GameControlles);
}

}  // namespace game
