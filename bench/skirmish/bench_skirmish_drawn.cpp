// The Skirmish battle (20 agents, 10 soldiers and the player; see SkirmishBattle.h) drawn at 1280x720 with Mesa's
// software renderer under a private Xvfb, the mini-map, muzzle flashes, bullets and blood on: frames a second as
// a ratio to 60, with the share of each frame spent in the engine's step and in drawing; against it, in the same
// run, the yard as it opens with its own three agents and one soldier. For the two-core figure:
//   LP_NUM_THREADS=2 taskset -c 0,1 build/bench/skirmish/bench_skirmish_drawn

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "SkirmishBattle.h"
#include "app/Application.h"
#include "common/DrawnFrames.h"
#include "common/RatioReporter.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "frontend/Frontend.h"
#include "game/player/playercontroller.h"

namespace {

double gStepShare = 0.0;

void drawFight(benchmark::State& state, bool grown) {
    std::ostringstream sink;
    auto app = bench::benchApplication("Skirmish", "ridgeshot-bench-skirmish", sink);
    if (!app->start()) {
        state.SkipWithError(("scene did not load: " + sink.str()).c_str());
        return;
    }
    for (const char* line : {"static set UIcontrol.isCareerMode true", "static set LevelselectionPage.CurrentLevel 5",
                             "load Skirmish"}) {
        if (!bench::runLine(*app, line, state, sink)) {
            return;
        }
    }
    if (grown) {
        bench::growSkirmish(app->world());
    }
    for (const char* line : {"frames 1", "step 0.6", "call HUD:UIcontrol.CloseTargetPage"}) {
        if (!bench::runLine(*app, line, state, sink)) {
            return;
        }
    }
    std::string why;
    auto frontend = bench::benchWindow(why);
    if (!frontend) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    frontend->attach(app->world(), &app->console());
    frontend->run(60);  // the fight under way, batches built, shaders compiled
    const engine::Frontend::Timing before = frontend->timing();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) {
            if (game::playercontroller* player = game::playercontroller::Obj.get()) {
                player->hitpoints = 100.0f;  // the fight goes on
            }
        }
        frontend->frame();
    }
    const engine::Frontend::Timing& after = frontend->timing();
    const double step = after.stepSeconds - before.stepSeconds;
    const double draw = after.drawSeconds - before.drawSeconds;
    state.counters["step_share"] = step / (step + draw);
    if (grown) {
        gStepShare = step / (step + draw);
    }
    frontend.reset();
}

void BM_SkirmishBattleFrame(benchmark::State& state) { drawFight(state, true); }
void BM_SkirmishYardFrame(benchmark::State& state) { drawFight(state, false); }

BENCHMARK(BM_SkirmishYardFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SkirmishBattleFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::Log::setQuiet(true);
    const auto display = bench::privateDisplay("bench_skirmish_drawn");
    if (!display) {
        return 0;
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double battle = reporter.median("BM_SkirmishBattleFrame");
    const double yard = reporter.median("BM_SkirmishYardFrame");
    if (battle > 0.0) {
        std::printf("Skirmish battle at 1280x720: %.1f ms a frame, %.1f fps = %.2f x 60 fps; engine step %.0f%%\n",
                    battle, 1000.0 / battle, 1000.0 / battle / 60.0, 100.0 * gStepShare);
    }
    if (battle > 0.0 && yard > 0.0) {
        std::printf("battle frame / the yard's own fight (baseline): %.1f ms / %.1f ms = ratio %.2f\n", battle, yard,
                    battle / yard);
    }
    benchmark::Shutdown();
    return 0;
}
