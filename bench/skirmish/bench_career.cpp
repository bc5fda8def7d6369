// The agents' cost in the two career maps, stepped headless on one core: the forest ("NIGHT_SCENE1") at level 19
// and the snow ("SnowScene_Final") at level 20, each set up as the player plays it (target page closed, fly-over
// flown, the level's agents on the move). A drawn frame must fit in 16.7 ms on two cores, so the figures are a
// frame's simulation time in milliseconds and as a share of that budget; the agents' part of it is measured in the
// same run as the difference from the same level with every agent's mind, gun and aim switched off.
//   taskset -c 0 build/bench/skirmish/bench_career

#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/HeadlessFight.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"

namespace {

constexpr int kGameSeconds = 5;  // of play per timed stretch
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

bench::FightSetup careerLevel(const char* scene, int level) {
    return {scene,
            [level] {
                game::UIcontrol::isCareerMode = true;
                game::LevelselectionPage::CurrentLevel = level;
            },
            nullptr};
}

void BM_ForestLevel19(benchmark::State& state) {
    bench::runFights(state, careerLevel("NIGHT_SCENE1", 19), kGameSeconds, false);
}
void BM_ForestLevel19Silenced(benchmark::State& state) {
    bench::runFights(state, careerLevel("NIGHT_SCENE1", 19), kGameSeconds, true);
}
void BM_SnowLevel20(benchmark::State& state) {
    bench::runFights(state, careerLevel("SnowScene_Final", 20), kGameSeconds, false);
}
void BM_SnowLevel20Silenced(benchmark::State& state) {
    bench::runFights(state, careerLevel("SnowScene_Final", 20), kGameSeconds, true);
}

BENCHMARK(BM_ForestLevel19)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ForestLevel19Silenced)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SnowLevel20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SnowLevel20Silenced)->Unit(benchmark::kMillisecond)->Iterations(3);

void report(const bench::CpuReporter& reporter, const char* label, const char* family) {
    const double frames = kGameSeconds * bench::kFramesPerSecond;
    const double level = reporter.cpu(family) / frames;  // CPU ms a frame
    if (level <= 0.0) {
        return;
    }
    const double silenced = reporter.cpu(std::string(family) + "Silenced") / frames;
    std::printf("%s: simulation %.2f ms a frame = %.3f of the 16.7 ms frame; agents %.2f ms a frame (%.0f%%)\n", label,
                level, level / kFrameBudgetMs, level - silenced, 100.0 * (level - silenced) / level);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::CpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    report(reporter, "forest, level 19", "BM_ForestLevel19");
    report(reporter, "snow, level 20", "BM_SnowLevel20");
    benchmark::Shutdown();
    return 0;
}
