// The Skirmish yard grown to a battle: 10 enemy agents from spawners, 10 allied agents and 10 scripted soldiers
// fighting each other and the player, stepped headless at 60 frames a second. The goal is at least 100 times real
// time on one core (`taskset -c 0 build/bench/skirmish/bench_skirmish`). The split of a game second's cost is
// measured in the same run: navigation and physics by stepping those systems alone on the same battle, the
// agents' and soldiers' thinking (decisions, sight checks, guns and bullets) as the difference from the same
// battle with every mind and gun switched off, and the rest (animation, hooks, the frame loop) as what remains.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "SkirmishBattle.h"
#include "common/HeadlessFight.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"

namespace {

constexpr int kGameSeconds = 5;  // of battle per timed stretch

const bench::FightSetup& skirmish() {
    static const bench::FightSetup setup{"Skirmish",
                                         [] {
                                             game::UIcontrol::isCareerMode = true;
                                             game::LevelselectionPage::CurrentLevel = 5;
                                         },
                                         bench::growSkirmish};
    return setup;
}

void BM_SkirmishBattle(benchmark::State& state) { bench::runFights(state, skirmish(), kGameSeconds, false); }
void BM_SkirmishBattleSilenced(benchmark::State& state) { bench::runFights(state, skirmish(), kGameSeconds, true); }

/// One system alone, stepped as often as a stretch of battle steps it (50 physics steps a game second).
template <class System>
void stepSystemAlone(benchmark::State& state, void (System::*stage)(engine::World&, float)) {
    bench::HeadlessFight battle(skirmish());
    battle.fight(kGameSeconds);  // a battle under way, bodies moving and falling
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
    bench::CpuReporter reporter;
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
