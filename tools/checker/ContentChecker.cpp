/*
 * Loads the content piece by piece as the game would and gathers what goes wrong into one list.
 * checkContent() registers the types and sets up in-memory preferences, then goes through the
 * scenes and after them the prefabs. Each gets its own CheckWorld, so nothing left by one can
 * affect the next. An item that fails to load yields a single problem built from the load error;
 * the rule checks run only on what loaded.
 */
#include "tools/checker/ContentChecker.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "tools/checker/SceneRules.h"

namespace checker {
namespace {

// A fresh world of the game over the content, with statics at their start values.
struct CheckWorld {
    // Statics outlive a world, so they are reset before the systems are installed, or values left
    // by the previous scene or prefab would carry over.
    explicit CheckWorld(const std::filesystem::path& contentDir) {
        engine::resetStatics();
        engine::installEngineSystems(world, contentDir);
    }
    engine::SceneManager& scenes() { return *world.system<engine::SceneManager>(); }
    engine::World world;
};

ContentProblem fromLoadError(const engine::ContentError& error, const std::string& fallbackFile) {
    std::string message = error.reason;
    // Names the place as precisely as the error allows: "Slider.value" when component and field
    // are both known, either one alone, or nothing, in which case the reason stands without a
    // prefix.
    const std::string where = error.component.empty() ? error.field
                              : error.field.empty()     ? error.component
                                                        : error.component + "." + error.field;
    if (!where.empty()) {
        message = where + ": " + message;
    }
    return {error.file.empty() ? fallbackFile : error.file, error.objectPath, message};
}

// Uses a world of its own just to read the scene names. They are copied out, so the list stays
// valid after that world is gone.
std::vector<std::string> buildList(const std::filesystem::path& contentDir) {
    CheckWorld check(contentDir);
    std::vector<std::string> names;
    for (int i = 0; i < check.scenes().sceneCountInBuild(); ++i) {
        names.push_back(check.scenes().sceneNameAt(i));
    }
    return names;
}

void checkScenes(const std::filesystem::path& contentDir, std::vector<ContentProblem>& out) {
    for (const std::string& name : buildList(contentDir)) {
        CheckWorld check(contentDir);
        engine::ContentError error;
        if (!check.scenes().loadScene(name, &error)) {
            out.push_back(fromLoadError(error, name));
            // With no loaded scene there is nothing for the rules to look at, so the load error is
            // the only report for this name.
            continue;
        }
        checkScene(check.world, name, out);
    }
}

void checkPrefabs(const std::filesystem::path& contentDir, std::vector<ContentProblem>& out) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    // With the error code overload a missing prefabs folder gives an empty range instead of an
    // exception, so such content has no prefabs to check. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "prefabs", ignored)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        CheckWorld check(contentDir);
        engine::ContentError error;
        // Prefabs are loaded by name without the extension, whereas problems show the full file
        // name.
        const engine::GameObject* root = check.scenes().instantiatePrefab(file.stem().string(), nullptr, &error);
        if (root == nullptr) {
            out.push_back(fromLoadError(error, file.filename().string()));
            continue;
        }
        checkPrefab(*root, file.filename().string(), out);
    }
}

}  // namespace

std::vector<ContentProblem> checkContent(const std::filesystem::path& contentDir) {
    engine::registerEngineTypes();
    game::registerGameTypes();
    // The game's components read the saved data as they wake; the checker writes nothing anywhere.
    const std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::Prefs::setCurrent(prefs.get());
    std::vector<ContentProblem> problems;
    checkScenes(contentDir, problems);
    checkPrefabs(contentDir, problems);
    // Clears the current pointer while prefs still exists, since the object is destroyed when this
    // function returns.
    engine::Prefs::setCurrent(nullptr);
    return problems;
}

std::string describe(const ContentProblem& problem) {
    if (problem.objectPath.empty()) {
        return problem.file + ": " + problem.message;
    }
    return problem.file + ": " + problem.objectPath + ": " + problem.message;
}

}  // namespace checker
