// The Skirmish yard grown to a battle: 10 enemy agents from spawners, 10 allied agents and 10 scripted soldiers
// fighting each other and the player, stepped headless at 60 frames a second. The goal is at least 100 times real
// time on one core (`taskset -c 0 build/bench/skirmish/bench_skirmish`), printed as a ratio to that goal with the
// split of a game second's cost between AI, navigation, physics and the rest, all measured in the same run (see
// bench::printSplit).

#include <benchmark/benchmark.h>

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
    benchmark::Initialize(&argc, argv);
    bench::registerFight("BM_SkirmishBattle", skirmish(), kGameSeconds, 4);
    bench::CpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printSplit(reporter, "BM_SkirmishBattle", "Skirmish battle (20 agents, 10 soldiers, the player)", kGameSeconds,
                      100.0);
    benchmark::Shutdown();
    return 0;
}
