// Navigation costs on a career-size map (400 x 400 m of ground with buildings, walls, trees and crates): building
// the mesh when the scene loads (goal: about a second on two cores), loading the same mesh from the cache, and one
// physics step of 30 agents walking the map. The build is reported against the one-second goal and against the
// cached load measured in the same run. Run it on two cores with `taskset -c 0,1 build/bench/nav/bench_nav`.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "../common/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {

constexpr float kHalfMap = 200.0f;

// `at` is the centre of the box, not its base, so callers pass half the height as y to stand a box
// on the ground; `yaw` turns it about the vertical axis.
void placeBox(World& world, const Vec3& at, const Vec3& size, float yaw) {
    GameObject& o = world.createObject("Box");
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<BoxCollider>()->setSize(size);
}

/// Ground, 150 buildings, 300 wall pieces, 1,500 trees (trunk and crown) and 800 crates.
void buildCareerMap(World& world) {
    // The fixed seed gives repeated runs of the same program the same map, so their figures can be
    // compared. Adding or reordering draws changes everything placed after them.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-kHalfMap + 5.0f, kHalfMap - 5.0f);
    std::uniform_real_distribution<float> size(4.0f, 14.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    // One unit thick and centred at -0.5, the ground has its top at y = 0, the level everything
    // else is placed from.
    placeBox(world, {0, -0.5f, 0}, {2 * kHalfMap, 1, 2 * kHalfMap}, 0);
    for (int i = 0; i < 150; ++i) {
        // Drawn once because it is used twice: a height of 10 gives a centre at y = 5 and a base
        // at 0.
        const float h = size(rng);
        placeBox(world, {place(rng), h * 0.5f, place(rng)}, {size(rng), h, size(rng)}, turn(rng));
    }
    for (int i = 0; i < 300; ++i) {
        placeBox(world, {place(rng), 1.0f, place(rng)}, {size(rng), 2.0f, 0.4f}, turn(rng));
    }
    for (int i = 0; i < 1500; ++i) {
        const Vec3 at(place(rng), 0, place(rng));
        GameObject& trunk = world.createObject("Trunk");
        trunk.transform().setPosition(at + Vec3(0, 2.0f, 0));
        auto* c = trunk.addComponent<CapsuleCollider>();
        c->setRadius(0.3f);
        c->setHeight(4.0f);
        GameObject& crown = world.createObject("Crown");
        crown.transform().setPosition(at + Vec3(0, 5.0f, 0));
        crown.addComponent<SphereCollider>()->setRadius(1.8f);
    }
    for (int i = 0; i < 800; ++i) {
        placeBox(world, {place(rng), 0.5f, place(rng)}, {1, 1, 1}, turn(rng));
    }
}

// `world` is initialised before the constructor body runs, although it is declared below it, so
// the body can already fill it.
struct CareerMap {
    CareerMap() {
        nav = &world.addSystem<NavSystem>();
        buildCareerMap(world);
    }
    World world;
    NavSystem* nav = nullptr;
};

CareerMap& careerMap() {
    // Built on the first call and then shared by all the benchmarks, so each must undo what it
    // changes on the map or set what it relies on.
    static CareerMap map;
    return map;
}

void BM_NavBuildCareerMap(benchmark::State& state) {
    CareerMap& map = careerMap();
    // Empties the path only and deletes no files; the timed builds run with no cache directory
    // set.
    map.nav->cacheDir.clear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.nav->build(map.world));
    }
    state.counters["polygons"] = map.nav->lastBuild().polygons;
    state.counters["tiles"] = map.nav->lastBuild().tiles;
    state.counters["threads"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_NavBuildCareerMap)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavLoadCareerMapFromCache(benchmark::State& state) {
    CareerMap& map = careerMap();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ridgeshot-bench-nav";
    map.nav->cacheDir = dir;
    // Done outside the timed loop, so that the full build is not counted as a load.
    map.nav->build(map.world);  // fills the cache
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.nav->build(map.world));
    }
    // The map outlives this benchmark, so the setting is put back before the directory is deleted.
    map.nav->cacheDir.clear();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavLoadCareerMapFromCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavCrowdStep30Agents(benchmark::State& state) {
    CareerMap& map = careerMap();
    // Repeated here so that this benchmark also works when a filter leaves the others out.
    map.nav->build(map.world);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-60.0f, 60.0f);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        GameObject& o = map.world.createObject("Agent");
        o.transform().setPosition({place(rng), 0, place(rng)});
        agents.push_back(o.addComponent<NavAgent>());
    }
    // Whatever the first step does for new agents stays out of the measurement.
    map.nav->beforeFixedUpdate(map.world, 0.02f);
    int n = 0;
    for (auto _ : state) {
        // True at n = 0, 100, 200 and so on: new goals every 100 steps, or 2 s of simulated time.
        // The cost of setting them is part of the measured average.
        if (n++ % 100 == 0) {
            for (NavAgent* a : agents) {
                a->setDestination({place(rng), 0, place(rng)});
            }
        }
        map.nav->beforeFixedUpdate(map.world, 0.02f);
    }
    // With no fixed iteration count the library may call this function several times; agents left
    // behind would add 30 more to the shared world each time.
    for (NavAgent* a : agents) {
        map.world.destroyImmediate(a->gameObject());
    }
}
BENCHMARK(BM_NavCrowdStep30Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double build = reporter.median("BM_NavBuildCareerMap");
    const double cached = reporter.median("BM_NavLoadCareerMapFromCache");
    // A median of 0 means the benchmark was filtered out. Times are in milliseconds, the unit
    // registered above, so 850 ms prints as 0.850.
    if (build > 0.0) {
        std::printf("career map mesh build / 1 s goal: %.3f\n", build / 1000.0);
    }
    if (build > 0.0 && cached > 0.0) {
        std::printf("cached load / build: %.3f\n", cached / build);
    }
    benchmark::Shutdown();
    return 0;
}
