// The Skirmish yard grown to a battle: 10 enemy agents from spawners, 10 allied agents and 10 scripted soldiers
// fighting each other and the player, stepped headless at 60 frames a second. The goal is at least 100 times real
// time on one core (`taskset -c 0 build/bench/skirmish/bench_skirmish`), printed as a ratio to that goal with the
// split of a game second's cost between AI, navigation, physics and the rest, all measured in the same run (see
// bench::printSplit). `--fights=N` runs N such stretches without the benchmark framework, for a profiler:
//   perf record --call-graph dwarf build/bench/skirmish/bench_skirmish --fights=20

#include <benchmark/benchmark.h>

#include <string>

#include "SkirmishBattle.h"
#include "common/HeadlessFight.h"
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

}  // namespace

int main(int argc, char** argv) {
    // `--fights=N`: N fights of the timed length outside the benchmark framework, for a profiler.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--fights=", 0) == 0) {
            for (int n = std::stoi(arg.substr(9)); n > 0; --n) {
                bench::HeadlessFight fight(skirmish());
                fight.fight(kGameSeconds);
            }
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    bench::registerFight("BM_SkirmishBattle", skirmish(), kGameSeconds, 4);
    bench::CpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printSplit(reporter, "BM_SkirmishBattle", "Skirmish battle (20 agents, 10 soldiers, the player)", kGameSeconds,
                      100.0);
    benchmark::Shutdown();
    return 0;
}
