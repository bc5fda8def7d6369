#pragma once
// Scenes and prefabs from JSON files under the content folder.
//
// content/build.json lists the scenes by build index ({"scenes": ["Launch", "Menu", ...]}); a scene NAME lives in
// content/scenes/NAME.json and a prefab NAME in content/prefabs/NAME.json. A scene loads by name, by build index
// or by a path to a .json file, synchronously or in the background with progress 0..1. Loading a scene replaces
// the objects of the scenes before it, except those kept across loads. Bad content fails the load with the file,
// the object path, the component, the field and the reason, and nothing of it stays in the world.
//
// The file format, in brief (content/README.md has it in full):
//   scene   {"name": "Menu", "objects": [OBJECT, ...]}
//   prefab  OBJECT                          (the prefab's root)
//   OBJECT  {"name": "Player", "tag": "Player", "layer": 8, "active": true,
//            "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//            "components": [{"type": "Rifle", "enabled": true, "fields": {"speed": 3.5, "owner": "Player"}}],
//            "children": [OBJECT, ...]}
//        or {"prefab": "Chopper", ...the same keys as overrides...}
// Fields are set by their reflected names. References are object paths resolved once the whole file is built:
// from the scene's roots in a scene ("Player/Main Camera"), from the prefab's root in a prefab ("" is the root).
//
// Loading builds the new objects under an inactive staging object, resolves every reference, and only then
// unloads the previous scene and activates the new roots, so a component's awake sees its references set.
// loadScene unloads at once: call it between frames, or from a hook through loadSceneAsync (which builds at the
// start of a frame); called from inside a frame, it defers the unloaded objects' destruction to the frame's end.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct ContentError {
    std::string file;
    std::string objectPath;  // empty when the fault is not in an object
    std::string component;   // empty when not in a component
    std::string field;       // empty when not in a field
    std::string reason;
    int line = 0;    // 1-based, for bad JSON; 0 otherwise
    int column = 0;  // 1-based, for bad JSON; 0 otherwise
    /// "FILE[:LINE:COLUMN]: OBJECT: COMPONENT.FIELD: REASON", leaving out the empty parts.
    std::string message() const;
};

/// A background load: poll progress() until isDone(); the scene is in the world once done without error.
class SceneLoad {
public:
    virtual ~SceneLoad() = default;
    virtual float progress() const = 0;  // 0..1
    virtual bool isDone() const = 0;
    virtual const ContentError* error() const = 0;  // null while loading and on success
    /// Done without its scene: a synchronous load replaced the world first (error() says which scene).
    virtual bool dropped() const = 0;
};

class SceneManager final : public WorldSystem {
public:
    SceneManager(World& world, std::filesystem::path contentDir);
    ~SceneManager() override;

    /// The scene manager of the current world (null when it has none).
    static SceneManager* current();

    /// Loads a scene by name, build index ("1") or .json path; returns once it is in the world and active.
    /// On failure returns false, fills `error` and leaves the world as it was. Once the file has been read,
    /// every background load still pending is dropped, so a stale load can never replace this scene later.
    bool loadScene(std::string_view scene, ContentError* error = nullptr);
    bool loadScene(int buildIndex, ContentError* error = nullptr);
    /// Reads and parses off the main thread; the objects are built on the main thread during frames.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view scene);
    /// True while a background load is still to be built into the world (its worker may still be reading).
    bool loadingInBackground() const;

    /// A new copy of prefab NAME under `parent` (null: scene root); null and `error` filled on failure.
    GameObject* instantiatePrefab(std::string_view name, GameObject* parent = nullptr, ContentError* error = nullptr);

    const std::string& activeSceneName() const;
    int activeSceneIndex() const;  // -1 when the scene is not in the build list
    int sceneCountInBuild() const;
    std::string sceneNameAt(int buildIndex) const;  // empty when out of range
    const std::filesystem::path& contentDir() const;

    /// Called after each scene load with the scene's name and build index (-1 when not in the build list).
    using SceneLoadedListener = std::function<void(const std::string& name, int buildIndex)>;
    int addSceneLoadedListener(SceneLoadedListener listener);
    void removeSceneLoadedListener(int id);

    void beginFrame(World& world) override;  // drives background loads
    void endFrame(World& world) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
