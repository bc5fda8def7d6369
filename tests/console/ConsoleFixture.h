/*
 * Builds a fresh world with input and scene systems, in-memory prefs and a console for each test,
 * and feeds scripts to that console as text. The console writes to two string streams, which tests
 * compare with the exact text they expect. Gun and Counter become reachable from scripts only
 * through registerTestTypes, which has to run before a scene that uses them is loaded. Statics,
 * the log and the current prefs are shared by the whole process, so the constructor resets them.
 */
#pragma once
// A small world for the console tests: the Range scene of tests/fixtures/console with two test components.
//   Gun      fields of every kind a script writes, a static, a static operation, operations with and
//            without a result, one that logs
//   Counter  counts its frames; can spawn an object "Drone" after some frames, for `until`

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"

namespace consoletest {
enum class Mode { Idle, Patrol, Attack };
}  // namespace consoletest

template <>
struct engine::EnumTraits<consoletest::Mode> {
    // Supplies the names and numbers that let scripts write a Mode either way, so the list must be
    // kept in step with the enum.
    static const EnumInfo& info() {
        static const EnumInfo kInfo{"Mode", {{"Idle", 0}, {"Patrol", 1}, {"Attack", 2}}};
        return kInfo;
    }
};

namespace consoletest {

using namespace engine;

class Counter;

class Gun : public Component {
public:
    int32_t ammo = 30;
    float spread = 0.25f;
    bool automatic = false;
    std::string label = "Rifle";
    Vec3 offset{0.0f, 0.0f, 0.0f};
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    Mode mode = Mode::Idle;
    Ref<GameObject> owner;
    Ref<Counter> counter;
    std::vector<int32_t> magazines;
    std::vector<std::string> names;

    // Shared by all guns and outlives the world, so without resetStatics it would carry over from
    // one test to the next.
    static inline int32_t shotsFired = 0;

    int32_t fire(int32_t rounds) {
        ammo -= rounds;
        shotsFired += rounds;
        return ammo;
    }
    void reload() {
        ammo = 30;
        Log::info("reloaded {}", gameObject().name());
    }
    static int32_t doubled(int32_t v) { return 2 * v; }
    static int32_t roll() { return Random::range(0, 1000000); }
};

class Counter : public Component {
public:
    int32_t ticks = 0;
    bool started = false;
    // The default -1 never matches, because ticks counts up from 0.
    int32_t spawnAt = -1;  // creates "Drone" when ticks reaches this

    void start() override { started = true; }
    void update() override {
        // Counts first and compares afterwards, so with spawnAt 20 the Drone appears in the
        // twentieth update and the log line says tick 20.
        if (++ticks == spawnAt) {
            world().createObject("Drone");
            Log::info("spawned Drone at tick {}", ticks);
        }
    }
};

inline void registerTestTypes() {
    // The initialiser of a local static runs once per process, so later fixtures do not define the
    // types again.
    static const bool done = [] {
        registerCoreTypes();
        Registry::instance()
            .define<Gun>("Gun")
            .field("ammo", &Gun::ammo)
            .field("spread", &Gun::spread)
            .field("automatic", &Gun::automatic)
            .field("label", &Gun::label)
            .field("offset", &Gun::offset)
            .field("tint", &Gun::tint)
            .field("mode", &Gun::mode)
            .field("owner", &Gun::owner)
            .field("counter", &Gun::counter)
            .field("magazines", &Gun::magazines)
            .field("names", &Gun::names)
            .op("fire", &Gun::fire)
            .op("reload", &Gun::reload)
            .staticField("shotsFired", &Gun::shotsFired)
            .staticOp("doubled", &Gun::doubled)
            .staticOp("roll", &Gun::roll);
        Registry::instance()
            .define<Counter>("Counter")
            .field("ticks", &Counter::ticks)
            .field("started", &Counter::started)
            .field("spawnAt", &Counter::spawnAt);
        return true;
    }();
    (void)done;
}

inline const std::string kContent = RIDGESHOT_FIXTURES_DIR "/console";

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        registerTestTypes();
        resetStatics();
        // The log still captures lines while quiet, which the expect logged scripts rely on.
        Log::setQuiet(true);
        Log::setEnabled(true);
        Log::clearCaptured();
        Prefs::setCurrent(prefs.get());
        world.addSystem<Input>();
        world.addSystem<SceneManager>(world, kContent);
    }
    // A script may stop between log off and log on, so capturing is switched on again for whatever
    // runs next.
    ~ConsoleTest() override { Log::setEnabled(true); }

    /// Runs a script named "test.txt".
    RunResult run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in, "test.txt");
    }
    /// Loads Range, then runs the script; the output of the script alone.
    RunResult runInRange(const std::string& script) {
        // The load is a script of its own, so line numbers in messages start at 1 for the test's
        // script. It also runs one frame.
        const RunResult loaded = run("load Range\n");
        EXPECT_EQ(loaded, RunResult::Ok) << err.str();
        return run(script);
    }

    // Needs a loaded scene with a Gun at the path, because the result is dereferenced.
    Gun& gun(const char* path = "Player") {
        GameObject* o = world.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<Gun>();
    }

    std::unique_ptr<Prefs> prefs = Prefs::inMemory();
    World world;
    std::ostringstream out;
    std::ostringstream err;
    // Declared last because it is built from world, out and err, and members are constructed in
    // the order of their declaration.
    Console console{world, out, err};
};

}  // namespace consoletest
