#pragma once
// Builds game objects from parsed scene and prefab files. Private to engine/scene.
//
// Everything is built under a staging object the caller keeps inactive, so no hook runs while a tree is half
// made. Fields that hold references are set last, once every object of the file exists. A failed build leaves
// the staging tree for the caller to destroy.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneManager.h"

namespace engine {

struct ContentDocument;

/// Where prefab documents come from (the scene manager's cache).
class PrefabSource {
public:
    virtual ~PrefabSource() = default;
    /// The parsed prefab NAME; null with `error` filled when it is missing or unreadable.
    virtual std::shared_ptr<const ContentDocument> prefab(std::string_view name, ContentError& error) = 0;
};

/// Builds the objects of a scene document under `staging`, references resolved. The name the document gives
/// (empty when none) goes to `sceneName`.
bool buildScene(World& world, PrefabSource& prefabs, const ContentDocument& scene, GameObject& staging,
                std::string& sceneName, ContentError& error);

/// Builds one copy of prefab NAME under `staging`, references resolved; null on failure.
GameObject* buildPrefab(World& world, PrefabSource& prefabs, std::string_view name, GameObject& staging,
                        ContentError& error);

}  // namespace engine
