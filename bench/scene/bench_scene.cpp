// Loading a 2,000-object scene: the whole load against parsing its JSON alone, measured in the same run.
//
// BM_ParseJson is the baseline: nlohmann parsing the file's text already in memory (and freeing the document). BM_LoadScene is the full
// synchronous load: read, parse, build under the staging object, resolve references, unload the previous copy,
// activate. BM_LoadShare runs both in each iteration and reports parse_share, the fraction of a load that is
// JSON parsing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Generates a 2,000-object scene as JSON text, writes it to a temporary folder, and times parsing
// it, loading it, and both together. The two component types give the loader numbers, a vector,
// text, a colour, a list and references to fill in. The shared fixture registers them and writes
// the file, so each benchmark fetches it before its timed loop. The parse benchmark works from the
// text in memory, while the other two go through the file and a SceneManager in a world of their
// own.
class Armour : public Component {
public:
    float rating = 0.0f;
    int32_t plates = 0;
    Vec3 offset{0.0f};
    std::string label;
    Ref<GameObject> owner;
};

// The JSON gives linked as a root object's name although the reference is to an Armour component.
// object() puts an Armour on every object, so each root has one to point to.
class Beacon : public Component {
public:
    Color colour;
    bool blinking = false;
    std::vector<float> pattern;
    Ref<Armour> linked;
};

// The type and field names must match the strings object() writes into the JSON. It runs once,
// from the Fixture constructor, before any scene is loaded.
void registerTypes() {
    Registry::instance()
        .define<Armour>("Armour")
        .field("rating", &Armour::rating)
        .field("plates", &Armour::plates)
        .field("offset", &Armour::offset)
        .field("label", &Armour::label)
        .field("owner", &Armour::owner);
    Registry::instance()
        .define<Beacon>("Beacon")
        .field("colour", &Beacon::colour)
        .field("blinking", &Beacon::blinking)
        .field("pattern", &Beacon::pattern)
        .field("linked", &Beacon::linked);
}

constexpr int kRoots = 80;
constexpr int kChildren = 4;
constexpr int kGrandchildren = 5;  // 80 x (1 + 4 + 4 x 5) = 2,000 objects

// Builds one object without children, its values derived from n so that neighbours differ. For n =
// 8 the rating is 12, plates is 1, the layer is 8, the position is (8, 0, 4), and a Beacon is
// added because n is even.
nlohmann::ordered_json object(const std::string& name, const std::string& rootName, int n) {
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    // In nlohmann's brace syntax a list made up only of pairs that start with a string becomes an
    // object, and other lists become arrays. That is why offset, with its three numbers, turns
    // into an array.
    components.push_back({{"type", "Armour"},
                          {"fields",
                           {{"rating", 1.5 * n},
                            {"plates", n % 7},
                            {"offset", {n * 0.1, 1.0, -2.0}},
                            {"label", "plate " + std::to_string(n)},
                            {"owner", rootName}}}});
    // Half of the objects get a second component, which makes 3,000 components in the whole scene.
    if (n % 2 == 0) {
        components.push_back({{"type", "Beacon"},
                              {"fields",
                               {{"colour", "#FF8000"},
                                {"blinking", true},
                                {"pattern", {0.1, 0.2, 0.4}},
                                {"linked", rootName}}}});
    }
    // The remainder keeps the layer within 0 to 31 however many objects there are.
    return {{"name", name},
            {"tag", "Cover"},
            {"layer", n % 32},
            {"position", {n * 1.0, 0.0, n * 0.5}},
            {"rotation", {0.0, n % 360, 0.0}},
            {"components", components}};
}

// Numbers objects depth first, parent before children: a root takes 0, its first wall 1, that
// wall's bricks 2 to 6, the next wall 7. Each root uses 25 numbers, so "Block r" has n = 25 r.
std::string sceneText() {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    int n = 0;
    for (int r = 0; r < kRoots; ++r) {
        // Root names are unique, while wall and brick names repeat from block to block. References
        // therefore go by root name, which picks out one object.
        const std::string rootName = "Block " + std::to_string(r);
        nlohmann::ordered_json root = object(rootName, rootName, n++);
        root["children"] = nlohmann::ordered_json::array();
        for (int c = 0; c < kChildren; ++c) {
            nlohmann::ordered_json child = object("Wall " + std::to_string(c), rootName, n++);
            child["children"] = nlohmann::ordered_json::array();
            for (int g = 0; g < kGrandchildren; ++g) {
                child["children"].push_back(object("Brick " + std::to_string(g), rootName, n++));
            }
            // The child is moved in only once its bricks are complete, which avoids copying the
            // subtree.
            root["children"].push_back(std::move(child));
        }
        objects.push_back(std::move(root));
    }
    // The two-space indentation is part of the text, so the parser reads it and the byte
    // throughput counts it.
    return nlohmann::ordered_json{{"name", "Bench"}, {"objects", objects}}.dump(2);
}

struct Fixture {
    Fixture() {
        Log::setQuiet(true);
        registerTypes();
        // The process id keeps two runs at the same time from sharing, and later deleting, one
        // folder.
        dir = std::filesystem::temp_directory_path() / ("ridgeshot-bench-scene-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        file = dir / "Bench.json";
        text = sceneText();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a benchmark can read it.
        std::ofstream(file) << text;
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::filesystem::path file;
    std::string text;
};

Fixture& fixture() {
    // A single instance for all benchmarks: the types are registered once, and the folder is
    // removed when the program exits normally.
    static Fixture f;
    return f;
}

// Counts the object itself plus everything below it: 1 for a brick, 6 for a wall, 25 for a block.
size_t countObjects(const GameObject& o) {
    size_t n = 1;
    for (const auto& c : o.children()) {
        n += countObjects(*c);
    }
    return n;
}

void BM_ParseJson(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(f.text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
    const Fixture& f = fixture();
    World world;
    auto& scenes = world.addSystem<SceneManager>(world, f.dir);
    for (auto _ : state) {
        if (!scenes.loadScene(f.file.string())) {
            state.SkipWithError("the scene did not load");
            return;
        }
    }
    // Counts what is in the world after the last load, outside the timing. The scene accounts for
    // 2,000, so a higher figure would mean that other objects are there too.
    size_t objects = 0;
    for (const auto& r : world.roots()) {
        objects += countObjects(*r);
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// Both in each iteration, so the share comes from one run under the same machine load.
void BM_LoadShare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Fixture& f = fixture();
    World world;
    auto& scenes = world.addSystem<SceneManager>(world, f.dir);
    Clock::duration parse{};
    Clock::duration load{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            // What the load does with the JSON alone: read the file, parse it, free the document.
            std::ifstream in(f.file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.str());
            benchmark::DoNotOptimize(doc);
        }
        // Taken after the block has closed, so freeing the document and the text falls into the
        // parse time. The same instant starts the load, leaving no gap between the two spans.
        const auto t1 = Clock::now();
        if (!scenes.loadScene(f.file.string())) {
            state.SkipWithError("the scene did not load");
            return;
        }
        const auto t2 = Clock::now();
        // Added only after a successful load, so both sums cover the same iterations.
        parse += t1 - t0;
        load += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double parseMs = std::chrono::duration<double, std::milli>(parse).count() / n;
    const double loadMs = std::chrono::duration<double, std::milli>(load).count() / n;
    state.counters["read_parse_ms"] = parseMs;
    state.counters["load_ms"] = loadMs;
    // With 12 ms to read and parse and 30 ms to load, the share is 0.4. The load parses the file
    // again itself, so the time the framework reports for this benchmark covers both spans.
    state.counters["parse_share"] = parseMs / loadMs;
}
BENCHMARK(BM_LoadShare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
