// Frame dispatch: 1,000 objects with three frame-hook components each. One world frame against a plain loop over
// the same 3,000 virtual calls, in the same run; and the heap allocations of a warm frame, counted.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "common/RatioReporter.h"
#include "engine/core/World.h"

namespace {

std::atomic<long> gAllocations{0};

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void update() override { angle += 0.5f; }
};
class Drifter : public engine::Component {
public:
    float x = 0.0f;
    void update() override { x += 0.01f; }
};
class Ticker : public engine::Component {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

struct Scene {
    engine::World world;
    std::vector<engine::Component*> all;
    Scene() {
        for (int i = 0; i < 1000; ++i) {
            engine::GameObject& o = world.createObject("Object");
            all.push_back(o.addComponent<Spinner>());
            all.push_back(o.addComponent<Drifter>());
            all.push_back(o.addComponent<Ticker>());
        }
        world.time().fixedDeltaTime = 0.0f;  // frame hooks only: the physics step is not what is measured
        world.stepFrames(2);                 // warm: starts done, lists settled
    }
};

void BM_WorldFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.world.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}

void BM_PlainLoop(benchmark::State& state) {
    Scene scene;
    std::vector<engine::Component*>& all = scene.all;
    for (auto _ : state) {
        for (engine::Component* c : all) {
            c->update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}

long allocationsPerWarmFrame() {
    Scene scene;
    const long before = gAllocations.load();
    scene.world.stepFrames(100);
    return (gAllocations.load() - before) / 100;
}

}  // namespace

// Counting replacements of the global allocation functions; malloc and free behind new and delete are what the
// standard library does too, so the compiler's mismatch warning does not apply.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BM_WorldFrame", BM_WorldFrame)->Arg(round)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PlainLoop", BM_PlainLoop)->Arg(round)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double frame = reporter.median("BM_WorldFrame");
    const double plain = reporter.median("BM_PlainLoop");
    const long allocations = allocationsPerWarmFrame();
    if (frame > 0.0 && plain > 0.0) {
        std::printf("frame dispatch %.2f us, plain loop %.2f us: ratio %.2fx (goal <= 1.50x) %s\n", frame, plain,
                    frame / plain, frame / plain <= 1.5 ? "OK" : "OVER");
    }
    std::printf("heap allocations per warm frame: %ld (goal 0) %s\n", allocations, allocations == 0 ? "OK" : "OVER");
    return 0;
}
