// The career maps, and the team battle in the harbour yard, drawn at 1280x720 with Mesa's software renderer
// under a private Xvfb: a level set up as the player plays it (target page closed, fly-over flown, the enemies on
// the move), the player's look turned once round on the spot over the measured frames, so that every side of the
// start point counts; and the forest's opening fly-over as it is flown. Frames a second as a ratio to 60 (the
// goal: 1.00 or more), and where a frame goes: the engine's step (simulation) and drawing, drawing split into
// gathering and culling the world, submitting its draw calls (on a software renderer that includes shading the
// vertices), the interface, and the wait for the rasteriser's threads. For the two-core figure:
//   LP_NUM_THREADS=2 taskset -c 0,1 build/bench/maps/bench_maps

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "common/DrawnFrames.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "frontend/Frontend.h"
#include "frontend/SceneRenderer.h"
#include "game/enemies/level/GameManager.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/playercontroller.h"

namespace {

constexpr int kTurnFrames = 180;  // one full turn of the look over the measured frames

struct Split {
    double step = 0, gather = 0, cull = 0, submit = 0, interface = 0, wait = 0, total = 0;
    int frames = 0;
};
std::map<std::string, Split> gSplits;

/// The level as the player plays it: career mode, level `level` of `scene`, the target page closed and the
/// fly-over, where the level has one, over (the player's controls back, the enemies moving).
bool startLevel(ridgeshot::Application& app, const std::string& scene, int level, bool flyOver,
                benchmark::State& state, const std::ostringstream& sink) {
    const std::string lines[] = {"static set Menupage.IsSolomode true",  // a team battle measured before left it off
                                 "static set UIcontrol.isCareerMode true",
                                 "static set LevelselectionPage.CurrentLevel " + std::to_string(level),
                                 "load " + scene,
                                 "until active HUD/Targetpage == true within 30",
                                 "pointer click HUD/Targetpage/Panel/Start",
                                 "frames 1"};
    for (const std::string& line : lines) {
        if (!bench::runLine(app, line, state, sink)) {
            return false;
        }
    }
    if (flyOver) {
        return true;
    }
    for (int second = 0; second < 30 && game::GameManager::initCamRunning(); ++second) {
        if (!bench::runLine(app, "step 1", state, sink)) {
            return false;
        }
    }
    return bench::runLine(app, "step 1", state, sink);  // the controls come back a moment after the flight
}

/// A team battle in the harbour yard at team level 1 as the player plays it: the rules pop-up closed, six a side
/// on the move, the player unhurt by their fire.
bool startTeamBattle(ridgeshot::Application& app, benchmark::State& state, const std::ostringstream& sink) {
    for (const char* line : {"static set Menupage.IsSolomode false", "prefs set int Storeteammodelevel 1",
                             "load Theme_1", "frames 2", "until active HUD/Teamtargetpopup == true within 1",
                             "pointer click HUD/Teamtargetpopup/Panel/Play", "step 1.2",
                             "set Player:playercontroller.hitpoints 100000"}) {
        if (!bench::runLine(app, line, state, sink)) {
            return false;
        }
    }
    return true;
}

void turnLook(float degrees) {
    if (game::CameraControllesAssaults* look = game::CameraControllesAssaults::myScript.get()) {
        look->FinalRotWithLerp.x += degrees;
        look->rotationX = look->FinalRotWithLerp.x;
    }
}

Split splitSince(const engine::Frontend& frontend, const engine::Frontend::Timing& before,
                 const engine::SceneRenderer::Timing& sceneBefore) {
    const engine::Frontend::Timing& after = frontend.timing();
    const engine::SceneRenderer::Timing& scene = const_cast<engine::Frontend&>(frontend).sceneRenderer().timing();
    Split s;
    s.step = after.stepSeconds - before.stepSeconds;
    s.total = s.step + after.drawSeconds - before.drawSeconds;
    s.gather = scene.gatherSeconds - sceneBefore.gatherSeconds;
    s.cull = scene.cullSeconds - sceneBefore.cullSeconds;
    s.submit = (after.sceneSeconds - before.sceneSeconds) - s.gather - s.cull;
    s.interface = after.interfaceSeconds - before.interfaceSeconds;
    s.wait = after.finishSeconds - before.finishSeconds;
    return s;
}

// `flyOver`: the frames are those of the level's opening flight over its objective, with the player's look left
// alone; else of play, the look turning. Level 0: the team battle.
void drawLevel(benchmark::State& state, const char* label, const char* scene, int level, bool flyOver) {
    std::ostringstream sink;
    auto app = bench::benchApplication("Launch", "ridgeshot-bench-maps", sink);
    const bool started = app->start() && (level == 0 ? startTeamBattle(*app, state, sink)
                                                     : startLevel(*app, scene, level, flyOver, state, sink));
    if (!started) {
        if (!state.error_occurred()) {
            state.SkipWithError(("launch failed: " + sink.str()).c_str());
        }
        return;
    }
    std::string why;
    auto frontend = bench::benchWindow(why);
    if (!frontend) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    frontend->attach(app->world(), &app->console());
    frontend->run(30);  // batches built, shaders compiled for real
    const engine::Frontend::Timing before = frontend->timing();
    const engine::SceneRenderer::Timing sceneBefore = frontend->sceneRenderer().timing();
    int frame = 0;
    double pixelLit = 0.0, triangles = 0.0, drawCalls = 0.0, meshes = 0.0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            if (game::playercontroller* player = game::playercontroller::Obj.get()) {
                player->hitpoints = 100.0f;  // the enemies' fire does not end the level
            }
        }
        if (!flyOver) {
            turnLook(360.0f / kTurnFrames);
        }
        frontend->frame();
        const engine::SceneRenderer::Stats& stats = frontend->sceneRenderer().stats();
        pixelLit += stats.pixelLit;
        triangles += static_cast<double>(stats.triangles);
        drawCalls += stats.drawCalls;
        meshes += stats.meshes;
    }
    if (flyOver && !game::GameManager::initCamRunning()) {
        state.SkipWithError("the fly-over ended before the measured frames did");
        return;
    }
    Split s = splitSince(*frontend, before, sceneBefore);
    s.frames = frame;
    state.counters["fps"] = static_cast<double>(frame) / s.total;
    state.counters["step_share"] = s.step / s.total;
    state.counters["wait_share"] = s.wait / s.total;
    state.counters["draw_calls"] = drawCalls / frame;
    state.counters["meshes"] = meshes / frame;
    state.counters["pixel_lit"] = pixelLit / frame;
    state.counters["triangles"] = triangles / frame;
    gSplits[label] = s;
    frontend.reset();
}

void BM_MapFrame(benchmark::State& state, const char* label, const char* scene, int level) {
    drawLevel(state, label, scene, level, false);
}
void BM_MapFlyOverFrame(benchmark::State& state, const char* label, const char* scene, int level) {
    drawLevel(state, label, scene, level, true);
}

BENCHMARK_CAPTURE(BM_MapFrame, forest_level_3, "forest level 3", "NIGHT_SCENE1", 3)
    ->Unit(benchmark::kMillisecond)->Iterations(kTurnFrames);
BENCHMARK_CAPTURE(BM_MapFrame, forest_level_19, "forest level 19", "NIGHT_SCENE1", 19)
    ->Unit(benchmark::kMillisecond)->Iterations(kTurnFrames);
BENCHMARK_CAPTURE(BM_MapFrame, snow_level_2, "snow level 2", "SnowScene_Final", 2)
    ->Unit(benchmark::kMillisecond)->Iterations(kTurnFrames);
BENCHMARK_CAPTURE(BM_MapFrame, snow_level_20, "snow level 20", "SnowScene_Final", 20)
    ->Unit(benchmark::kMillisecond)->Iterations(kTurnFrames);
BENCHMARK_CAPTURE(BM_MapFrame, team_battle, "team battle, harbour yard", "Theme_1", 0)
    ->Unit(benchmark::kMillisecond)->Iterations(kTurnFrames);
// Level 19 opens with a flight over the hostage's camp.
BENCHMARK_CAPTURE(BM_MapFlyOverFrame, forest_level_19, "forest level 19, fly-over", "NIGHT_SCENE1", 19)
    ->Unit(benchmark::kMillisecond)->Iterations(kTurnFrames);

void printSplit(const std::string& name, const Split& s) {
    if (s.frames == 0 || s.total <= 0.0) {
        return;
    }
    const double msPerFrame = 1000.0 * s.total / s.frames;
    const double fps = 1000.0 / msPerFrame;
    const auto pct = [&](double part) { return 100.0 * part / s.total; };
    std::printf("%-32s %6.1f ms %6.1f fps = %.2f x 60 fps | step %4.1f%% | gather %4.1f%% cull %4.1f%% "
                "submit %4.1f%% interface %4.1f%% raster wait %4.1f%%\n",
                name.c_str(), msPerFrame, fps, fps / 60.0, pct(s.step), pct(s.gather), pct(s.cull), pct(s.submit),
                pct(s.interface), pct(s.wait));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::Log::setQuiet(true);
    const auto display = bench::privateDisplay("bench_maps");
    if (!display) {
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nframes at 1280x720 over one turn of the look; ratio = fps / 60 (the goal is 1.00 or more)\n");
    for (const auto& [name, split] : gSplits) {
        printSplit(name, split);
    }
    benchmark::Shutdown();
    return 0;
}
