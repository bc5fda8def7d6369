#pragma once
// A fight stepped headless for the simulation benchmarks: a scene loaded at a level the way the game loads it
// (its rules page closed, its fly-over flown: no agent moves while that camera runs), grown if the benchmark
// wants more fighters, and run for a second before the clock starts, so that every agent is awake, on its mesh
// and has seen its enemies. Also the reporter that keeps each
// family's CPU time, the figure that holds on a shared machine (wall time counts other programs on the core).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"

namespace bench {

constexpr int kFramesPerSecond = 60;

/// What to load and how: the statics the game sets before the scene (career mode, the level), then what to add,
/// and how the fight starts (by default: the career rules page closed).
struct FightSetup {
    std::string scene;
    std::function<void()> beforeLoad;
    std::function<void(engine::World&)> grow;
    std::function<void()> begin;
    /// What the fight has scored so far (kills), reported per stretch so that a run shows the fight was real.
    std::function<double()> score;
};

inline void registerTypesOnce() {
    static const bool done = [] {
        engine::registerEngineTypes();
        game::registerGameTypes();
        engine::Log::setEnabled(false);
        engine::Log::setQuiet(true);
        return true;
    }();
    (void)done;
}

class HeadlessFight {
public:
    explicit HeadlessFight(const FightSetup& setup) {
        registerTypesOnce();
        engine::resetStatics();
        engine::Random::seed(3);
        prefs_ = engine::Prefs::inMemory();
        engine::Prefs::setCurrent(prefs_.get());
        engine::installEngineSystems(world, RIDGESHOT_CONTENT_DIR);
        if (setup.beforeLoad) {
            setup.beforeLoad();
        }
        engine::ContentError error;
        if (!world.system<engine::SceneManager>()->loadScene(setup.scene, &error)) {
            std::fprintf(stderr, "%s: %s\n", setup.scene.c_str(), error.message().c_str());
            std::abort();
        }
        if (setup.grow) {
            setup.grow(world);
        }
        world.stepFrames(1);
        world.stepSeconds(0.6f);
        if (setup.begin) {
            setup.begin();
        } else if (game::UIcontrol* hud = game::UIcontrol::Obj.get()) {
            hud->CloseTargetPage();
        }
        for (int second = 0; second < 60 && game::GameManager::initCamRunning(); ++second) {
            world.stepSeconds(1.0f);
        }
        world.stepSeconds(1.0f);
    }
    ~HeadlessFight() { engine::Prefs::setCurrent(nullptr); }
    HeadlessFight(const HeadlessFight&) = delete;
    HeadlessFight& operator=(const HeadlessFight&) = delete;

    /// Every agent's mind, gun and aim off, every soldier's state machine off.
    void silence() {
        for (const auto& root : world.roots()) {
            for (game::AIproperties* a : root->getComponentsInChildren<game::AIproperties>()) {
                a->Disableallcomponents();
            }
            for (game::AIplayercontrol* s : root->getComponentsInChildren<game::AIplayercontrol>()) {
                s->setEnabled(false);
            }
        }
    }

    /// Steps whole game seconds of fight; the player is patched up every second, so that the fight goes on.
    void fight(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            if (game::playercontroller* player = game::playercontroller::Obj.get()) {
                player->hitpoints = 100.0f;
            }
            world.stepFrames(kFramesPerSecond);
        }
    }

    engine::World world;

private:
    std::unique_ptr<engine::Prefs> prefs_;
};

/// Runs `seconds` of fight per iteration, each on a fresh copy of the fight (loaded outside the clock).
inline void runFights(benchmark::State& state, const FightSetup& setup, int seconds, bool silent) {
    double scored = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fight = std::make_unique<HeadlessFight>(setup);
        if (silent) {
            fight->silence();
        }
        const double before = setup.score ? setup.score() : 0.0;
        state.ResumeTiming();
        fight->fight(seconds);
        state.PauseTiming();
        scored += setup.score ? setup.score() - before : 0.0;
        fight.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    if (setup.score) {
        state.counters["kills"] = benchmark::Counter(scored, benchmark::Counter::kAvgIterations);
    }
}

/// The console's output, and each family's median CPU time per call.
class CpuReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool repeat = run.run_type == Run::RT_Aggregate && run.aggregate_name != "median";
            if (!run.error_occurred && run.iterations > 0 && !repeat) {
                const std::string name = run.benchmark_name();
                cpu_[name.substr(0, name.find('/'))] = run.GetAdjustedCPUTime();
            }
        }
    }
    double cpu(const std::string& family) const {
        const auto it = cpu_.find(family);
        return it != cpu_.end() ? it->second : 0.0;
    }

private:
    std::map<std::string, double> cpu_;
};

/// One system alone, stepped as often as `seconds` of the fight step it (50 physics steps a game second), on the
/// fight under way (bodies moving and falling).
template <class System>
void stepSystemAlone(benchmark::State& state, const FightSetup& setup, int seconds,
                     void (System::*stage)(engine::World&, float)) {
    HeadlessFight fight(setup);
    fight.fight(seconds);
    System& system = *fight.world.system<System>();
    const int steps = seconds * 50;
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i) {
            (system.*stage)(fight.world, 0.02f);
        }
    }
}

/// Registers the four families printSplit() reads: PREFIX (the fight), PREFIXSilenced (every mind and gun off),
/// PREFIXPhysicsAlone and PREFIXNavigationAlone (those systems stepped alone on the fight under way).
inline void registerFight(const std::string& prefix, const FightSetup& setup, int seconds, int iterations) {
    const auto add = [&](const std::string& name, auto run) {
        benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    add(prefix, [setup, seconds](benchmark::State& state) { runFights(state, setup, seconds, false); });
    add(prefix + "Silenced", [setup, seconds](benchmark::State& state) { runFights(state, setup, seconds, true); });
    add(prefix + "PhysicsAlone", [setup, seconds](benchmark::State& state) {
        stepSystemAlone<engine::Physics>(state, setup, seconds, &engine::Physics::simulate);
    });
    add(prefix + "NavigationAlone", [setup, seconds](benchmark::State& state) {
        stepSystemAlone<engine::NavSystem>(state, setup, seconds, &engine::NavSystem::beforeFixedUpdate);
    });
}

/// The fight's speed as a multiple of real time against the goal, and the split of a game second's cost, from the
/// families PREFIX, PREFIXSilenced, PREFIXPhysicsAlone and PREFIXNavigationAlone: navigation and physics as those
/// systems stepped alone; the agents' and soldiers' thinking (decisions, sight checks, guns and bullets, and the
/// walking, aiming and posing it sets off) as the difference from the same fight with every mind and gun off;
/// the rest (animation, the player, hooks, the frame loop) as what remains.
inline void printSplit(const CpuReporter& reporter, const std::string& prefix, const char* label, int seconds,
                       double goal) {
    const double fight = reporter.cpu(prefix);  // CPU ms per stretch of `seconds`
    if (fight <= 0.0) {
        return;
    }
    const double ai = fight - reporter.cpu(prefix + "Silenced");
    const double physics = reporter.cpu(prefix + "PhysicsAlone");
    const double nav = reporter.cpu(prefix + "NavigationAlone");
    const double rest = fight - ai - physics - nav;
    const double speed = seconds * 1000.0 / fight;
    std::printf("\n%s: %.0fx real time in CPU time = %.2f x the goal of %.0fx\n", label, speed, speed / goal, goal);
    std::printf("a game second costs %.2f ms: AI %.0f%%, navigation %.0f%%, physics %.0f%%, the rest %.0f%%\n",
                fight / seconds, 100.0 * ai / fight, 100.0 * nav / fight, 100.0 * physics / fight,
                100.0 * rest / fight);
}

}  // namespace bench
