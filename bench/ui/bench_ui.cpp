// A menu-sized interface of 300 widgets (buttons, toggles and sliders in ten panels): layout and hit tests each
// frame, against baselines measured in the same run, printed as ratios at the end.
//
//   layout    vs  a bare walk of the same tree that visits every object and reads the type of each of its
//                 components, the least any per-frame layout of this object model has to do;
//   hit test  vs  a point-in-rectangle scan of a flat array holding the same number of screen rectangles, the
//                 least any hit test over every element has to do.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

// Every allocation of the program is counted, so that the idle frame can show it allocates nothing once warm.
std::atomic<long> gAllocations{0};

// Kept out of line: inlined into callers, GCC takes the malloc/free pairing for a mismatched new/delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kPanels = 10;
constexpr int kWidgetsPerPanel = 30;

RectTransform& place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
    auto* rt = o.addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return *rt;
}

GameObject& child(World& world, GameObject& parent, const char* name) { return world.createObject(name, &parent); }

void addWidget(World& world, GameObject& panel, int index) {
    GameObject& w = child(world, panel, "Widget");
    const float y = -12.0f - 22.0f * static_cast<float>(index);
    place(w, {0.0f, 1.0f}, {1.0f, 1.0f}, {-8.0f, 20.0f}, {0.0f, y});
    w.addComponent<Image>();
    switch (index % 3) {
        case 0: {
            w.addComponent<Button>();
            GameObject& label = child(world, w, "Label");
            place(label, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
            label.addComponent<Text>()->raycastTarget = false;
            break;
        }
        case 1: {
            auto* toggle = w.addComponent<Toggle>();
            GameObject& check = child(world, w, "Check");
            place(check, {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 16.0f}, {10.0f, 0.0f});
            toggle->graphic = check.addComponent<Image>();
            break;
        }
        default: {
            auto* slider = w.addComponent<Slider>();
            GameObject& area = child(world, w, "Fill Area");
            place(area, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
            GameObject& fill = child(world, area, "Fill");
            slider->fillRect = &place(fill, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
            fill.addComponent<Image>()->raycastTarget = false;
            GameObject& handleArea = child(world, w, "Handle Area");
            place(handleArea, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
            GameObject& handle = child(world, handleArea, "Handle");
            slider->handleRect = &place(handle, Vec2(0.0f), Vec2(1.0f), {12.0f, 0.0f}, Vec2(0.0f));
            handle.addComponent<Image>();
            slider->setValueWithoutNotify(0.5f);
            break;
        }
    }
}

struct Menu {
    World world;
    UiSystem& ui = UiSystem::install(world);
    GameObject* root = nullptr;

    Menu() {
        Log::setQuiet(true);
        root = &world.createObject("Canvas");
        root->addComponent<Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            GameObject& panel = child(world, *root, "Panel");
            const float x = 64.0f + 120.0f * static_cast<float>(p);
            place(panel, Vec2(0.0f), Vec2(0.0f), {116.0f, 680.0f}, {x, 360.0f});
            panel.addComponent<Image>();
            for (int w = 0; w < kWidgetsPerPanel; ++w) {
                addWidget(world, panel, w);
            }
        }
        world.stepFrames(2);  // starts run, layouts warm
    }
};

// Points spread over the screen, most of them over widgets.
std::vector<Vec2> probePoints() {
    std::vector<Vec2> points;
    for (int i = 0; i < 64; ++i) {
        points.emplace_back(20.0f + 19.0f * static_cast<float>(i), 20.0f + 10.7f * static_cast<float>(i));
    }
    return points;
}

void walk(const GameObject& o, int& found) {
    for (const auto& c : o.components()) {
        found += &c->type() == &typeOf<RectTransform>() ? 1 : 0;
    }
    for (const auto& c : o.children()) {
        walk(*c, found);
    }
}

void BM_BaselineTreeWalk(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        int found = 0;
        walk(*menu.root, found);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BaselineTreeWalk)->Unit(benchmark::kMicrosecond);

void BM_Layout(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        menu.ui.layout();
        benchmark::DoNotOptimize(menu.ui.elements().data());
    }
    state.counters["elements"] = static_cast<double>(menu.ui.elements().size());
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_BaselineRectScan(benchmark::State& state) {
    Menu menu;
    std::vector<Rect> rects;
    for (const UiElement& e : menu.ui.elements()) {
        rects.push_back(mappedBounds(e.rect, e.toScreen));
    }
    const std::vector<Vec2> points = probePoints();
    std::vector<int> hits;
    hits.reserve(rects.size());
    size_t next = 0;
    for (auto _ : state) {
        const Vec2 p = points[next++ % points.size()];
        hits.clear();
        for (size_t i = rects.size(); i-- > 0;) {
            if (rects[i].contains(p)) {
                hits.push_back(static_cast<int>(i));
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_BaselineRectScan)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Menu menu;
    const std::vector<Vec2> points = probePoints();
    std::vector<GameObject*> hits;
    hits.reserve(1024);
    size_t next = 0;
    for (auto _ : state) {
        menu.ui.raycast(points[next++ % points.size()], hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

// A whole idle frame of a world holding only the menu: two layouts and the pointer dispatch.
void BM_IdleFrame(benchmark::State& state) {
    Menu menu;
    const long before = gAllocations.load();
    for (auto _ : state) {
        menu.world.step(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            micros_[r.benchmark_name()] = r.GetAdjustedRealTime() * multiplier(r.time_unit) * 1e6;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("BM_Layout", "BM_BaselineTreeWalk");
        ratio("BM_HitTest", "BM_BaselineRectScan");
    }

private:
    static double multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-9;
            case benchmark::kMicrosecond: return 1e-6;
            case benchmark::kMillisecond: return 1e-3;
            default: return 1.0;
        }
    }
    void ratio(const std::string& measured, const std::string& baseline) const {
        const auto m = micros_.find(measured);
        const auto b = micros_.find(baseline);
        if (m == micros_.end() || b == micros_.end() || b->second <= 0.0) {
            return;
        }
        std::printf("%-12s %8.2f us   %-22s %8.2f us   ratio %.2f\n", measured.c_str(), m->second,
                    baseline.c_str(), b->second, m->second / b->second);
    }
    std::map<std::string, double> micros_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
