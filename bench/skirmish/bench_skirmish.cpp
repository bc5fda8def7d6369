// The Skirmish yard grown to a battle: 10 enemy agents from spawners, 10 allied agents and 10 scripted soldiers
// fighting each other and the player, stepped headless at 60 frames a second. The goal is at least 100 times real
// time on one core (`taskset -c 0 build/bench/skirmish/bench_skirmish`). The split of a game second's cost is
// measured in the same run: navigation and physics by stepping those systems alone on the same battle, the
// agents' and soldiers' thinking (decisions, sight checks, guns and bullets) as the difference from the same
// battle with every mind and gun switched off, and the rest (animation, hooks, the frame loop) as what remains.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "SkirmishBattle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/playercontroller.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kGameSeconds = 5.0f;  // of battle per timed stretch

/// The battle, loaded once per stretch; its first second runs before the clock starts, so every agent is awake,
/// on the mesh and has seen its enemies.
struct Battle {
    Battle() {
        engine::resetStatics();
        engine::Random::seed(3);
        prefs = engine::Prefs::inMemory();
        engine::Prefs::setCurrent(prefs.get());
        engine::installEngineSystems(world, RIDGESHOT_CONTENT_DIR);
        game::UIcontrol::isCareerMode = true;
        game::LevelselectionPage::CurrentLevel = 5;
        engine::ContentError error;
        if (!world.system<engine::SceneManager>()->loadScene("Skirmish", &error)) {
            std::fprintf(stderr, "Skirmish: %s\n", error.message().c_str());
            std::abort();
        }
        bench::growSkirmish(world);
        world.stepFrames(1);
        world.stepSeconds(0.6f);
        if (game::UIcontrol* hud = game::UIcontrol::Obj.get()) {
            hud->CloseTargetPage();
        }
        world.stepSeconds(1.0f);
    }
    ~Battle() { engine::Prefs::setCurrent(nullptr); }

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

    /// Steps one stretch of battle; the player is patched up every second, so that the fight goes on.
    void fight() {
        for (int second = 0; second < static_cast<int>(kGameSeconds); ++second) {
            if (game::playercontroller* player = game::playercontroller::Obj.get()) {
                player->hitpoints = 100.0f;
            }
            world.stepFrames(kFramesPerSecond);
        }
    }

    engine::World world;
    std::unique_ptr<engine::Prefs> prefs;
};

/// The console's output, and each family's median CPU time per call: the machine is shared, so the thread's own
/// time is the figure that holds from run to run (wall time counts other programs on the same core).
class CpuReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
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

void quietLog() {
    engine::Log::setEnabled(false);
    engine::Log::setQuiet(true);
}

void setUp() {
    static const bool done = [] {
        engine::registerEngineTypes();
        game::registerGameTypes();
        quietLog();
        return true;
    }();
    (void)done;
}

void runStretches(benchmark::State& state, bool silent) {
    setUp();
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>();
        if (silent) {
            battle->silence();
        }
        state.ResumeTiming();
        battle->fight();
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SkirmishBattle(benchmark::State& state) { runStretches(state, false); }
void BM_SkirmishBattleSilenced(benchmark::State& state) { runStretches(state, true); }

/// One system alone, stepped as often as a stretch of battle steps it (50 physics steps a game second).
template <class System>
void stepSystemAlone(benchmark::State& state, void (System::*stage)(engine::World&, float)) {
    setUp();
    Battle battle;
    battle.fight();  // a battle under way, bodies moving and falling
    System& system = *battle.world.system<System>();
    const int steps = static_cast<int>(kGameSeconds / 0.02f);
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i) {
            (system.*stage)(battle.world, 0.02f);
        }
    }
}

void BM_SkirmishPhysicsAlone(benchmark::State& state) {
    stepSystemAlone<engine::Physics>(state, &engine::Physics::simulate);
}
void BM_SkirmishNavigationAlone(benchmark::State& state) {
    stepSystemAlone<engine::NavSystem>(state, &engine::NavSystem::beforeFixedUpdate);
}

BENCHMARK(BM_SkirmishBattle)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SkirmishBattleSilenced)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SkirmishPhysicsAlone)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SkirmishNavigationAlone)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double battle = reporter.cpu("BM_SkirmishBattle");  // CPU ms per stretch of kGameSeconds
    if (battle <= 0.0) {
        return 0;
    }
    const double silenced = reporter.cpu("BM_SkirmishBattleSilenced");
    const double physics = reporter.cpu("BM_SkirmishPhysicsAlone");
    const double nav = reporter.cpu("BM_SkirmishNavigationAlone");
    const double ai = battle - silenced;
    const double rest = battle - ai - physics - nav;
    std::printf("\nSkirmish battle (20 agents, 10 soldiers, the player): %.0fx real time in CPU time (goal: 100x)\n",
                kGameSeconds * 1000.0 / battle);
    std::printf("a game second costs %.2f ms: AI %.0f%%, navigation %.0f%%, physics %.0f%%, the rest %.0f%%\n",
                battle / kGameSeconds, 100.0 * ai / battle, 100.0 * nav / battle, 100.0 * physics / battle,
                100.0 * rest / battle);
    benchmark::Shutdown();
    return 0;
}
