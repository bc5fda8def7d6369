// The firing range drawn at 1280x720 with Mesa's software renderer under a private Xvfb: frames a second as a
// ratio to 60, with the share of each frame spent in the engine's step and in drawing; against it, in the same
// run, the cost of an empty frame (clear and present, nothing to draw). The same view through the sniper scope,
// and in a shown window whose frames go to the X server. Then start-up: from a fresh Application and window to
// the first drawn frame, in milliseconds. For the two-core figure: LP_NUM_THREADS=2 taskset -c 0,1 bench_frontend

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <sstream>

#include "app/Application.h"
#include "common/DrawnFrames.h"
#include "common/RatioReporter.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frontend/Frontend.h"
#include "frontend/VirtualDisplay.h"

namespace {

std::unique_ptr<engine::VirtualDisplay> gDisplay;
double gStepShare = 0.0;
double gDrawShare = 0.0;

// Console lines run once the scene is up and before the warm-up frames; empty for the view as the range opens.
void runFrames(benchmark::State& state, const std::string& scene, bool shares,
               std::initializer_list<const char*> setup = {}, bool offscreen = true) {
    std::ostringstream sink;
    auto app = bench::benchApplication(scene, "ridgeshot-bench-frontend", sink);
    if (!app->start()) {
        state.SkipWithError(("scene did not load: " + sink.str()).c_str());
        return;
    }
    std::string why;
    auto frontend = bench::benchWindow(why, offscreen);
    if (!frontend) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    for (const char* line : setup) {
        if (app->console().execute(line, "bench") != engine::RunResult::Ok) {
            state.SkipWithError((std::string("setup line failed: ") + line + "\n" + sink.str()).c_str());
            return;
        }
    }
    frontend->attach(app->world(), &app->console());
    frontend->run(30);  // warm: batches built, text rendered, shaders compiled for real
    const engine::Frontend::Timing before = frontend->timing();
    for (auto _ : state) {
        frontend->frame();
    }
    const engine::Frontend::Timing& after = frontend->timing();
    const double step = after.stepSeconds - before.stepSeconds;
    const double draw = after.drawSeconds - before.drawSeconds;
    state.counters["step_share"] = step / (step + draw);
    if (shares) {
        gStepShare = step / (step + draw);
        gDrawShare = draw / (step + draw);
    }
    frontend.reset();
}

void BM_RangeFrame(benchmark::State& state) { runFrames(state, "Range", /*shares=*/true); }
// The sniper rifle aimed: the scope's narrow view sees the far scenery at fine detail, under the scope overlay.
void BM_RangeScopedFrame(benchmark::State& state) {
    runFrames(state, "Range", /*shares=*/false,
              {"pointer click HUD/Controls/ChangeGun", "step 1.5", "key down Z", "step 1"});
}
// The same in a shown window: each frame also goes to the X server, as a player's does.
void BM_RangeWindowFrame(benchmark::State& state) {
    runFrames(state, "Range", /*shares=*/false, {}, /*offscreen=*/false);
}
// The baseline: the launch scene has a camera object without a camera component, so a frame only clears.
void BM_BaselineEmptyFrame(benchmark::State& state) { runFrames(state, "Launch", /*shares=*/false); }

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::ostringstream sink;
        auto app = bench::benchApplication("Range", "ridgeshot-bench-frontend", sink);
        std::string why;
        auto frontend = bench::benchWindow(why);
        if (!frontend || !app->start()) {
            state.SkipWithError(("no window or scene: " + why + sink.str()).c_str());
            return;
        }
        frontend->attach(app->world(), &app->console());
        frontend->frame();  // finished on the GPU, see benchWindow()
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        frontend.reset();
    }
}

BENCHMARK(BM_BaselineEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RangeFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RangeScopedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RangeWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::Log::setQuiet(true);
    gDisplay = bench::privateDisplay("bench_frontend");
    if (!gDisplay) {
        return 0;
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double range = reporter.median("BM_RangeFrame");
    const double empty = reporter.median("BM_BaselineEmptyFrame");
    const double scoped = reporter.median("BM_RangeScopedFrame");
    const double shown = reporter.median("BM_RangeWindowFrame");
    const double startUp = reporter.median("BM_StartUpToFirstFrame");
    if (range > 0.0) {
        const double fps = 1000.0 / range;
        std::printf("range at 1280x720: %.1f ms a frame, %.1f fps = %.2f x 60 fps; engine step %.1f%%, drawing %.1f%%\n",
                    range, fps, fps / 60.0, 100.0 * gStepShare, 100.0 * gDrawShare);
    }
    if (range > 0.0 && empty > 0.0) {
        std::printf("range frame / empty frame (baseline): %.2f ms / %.2f ms = ratio %.1f\n", range, empty,
                    range / empty);
    }
    if (scoped > 0.0) {
        std::printf("range through the sniper scope: %.1f ms a frame, %.1f fps = %.2f x 60 fps\n", scoped,
                    1000.0 / scoped, 1000.0 / scoped / 60.0);
    }
    if (shown > 0.0) {
        std::printf("range in a shown window (frame sent to the X server): %.1f ms a frame, %.1f fps = %.2f x 60 fps\n",
                    shown, 1000.0 / shown, 1000.0 / shown / 60.0);
    }
    if (startUp > 0.0) {
        std::printf("start-up to the first drawn frame: %.0f ms\n", startUp);
    }
    benchmark::Shutdown();
    gDisplay.reset();
    return 0;
}
