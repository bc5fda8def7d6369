// The scene and prefab loader, fed one file: it is loaded as the scene "Fuzz" (at once and in the background) and
// instantiated as the prefab "Fuzz", in a content folder that also holds the scene tests' prefabs, so that an input
// can use them, override them and refer to itself. Whatever the file holds, a load succeeds or fails with a content
// error; it never crashes, hangs or exhausts memory.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "FuzzContent.h"
#include "TestComponents.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

const std::filesystem::path& contentDir() {
    static const std::filesystem::path dir =
        fuzz::makeContentDir(std::filesystem::path(RIDGESHOT_FIXTURES_DIR) / "scenes");
    return dir;
}

// Waits for the reading thread without running frames meanwhile, so that one input always runs the same frames
// (the fuzzer would take a different number of idle frames for new behaviour).
void loadInBackground(engine::World& world, engine::SceneManager& scenes) {
    const auto load = scenes.loadSceneAsync("Fuzz");
    while (load->progress() < 0.8f) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    while (!load->isDone()) {
        world.step(1.0f / 60.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::registerCoreTypes();
    scenetest::registerTestComponents();
    engine::Log::setQuiet(true);
    contentDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(contentDir() / "scenes" / "Fuzz.json", data, size);
    fuzz::writeInput(contentDir() / "prefabs" / "Fuzz.json", data, size);
    {
        engine::World world;
        auto& scenes = world.addSystem<engine::SceneManager>(world, contentDir());
        scenes.loadScene("Fuzz");
        scenes.instantiatePrefab("Fuzz");
        // Starting a thread costs more than the rest together, so one input in sixteen (by its length) goes
        // through the background load as well.
        if (size % 16 == 0) {
            loadInBackground(world, scenes);
        }
    }
    engine::Log::clearCaptured();
    scenetest::Probe::events.clear();
    return 0;
}
