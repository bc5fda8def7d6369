#pragma once
// The rules the content checker applies to a scene once it has loaded.

#include <string>
#include <vector>

#include "tools/checker/ContentChecker.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace checker {

/// Adds the problems of the scene loaded in `world` (named `scene`) to `out`.
void checkScene(const engine::World& world, const std::string& scene, std::vector<ContentProblem>& out);

/// Adds the problems of a prefab instantiated as `root` (from `file`) to `out`.
void checkPrefab(const engine::GameObject& root, const std::string& file, std::vector<ContentProblem>& out);

}  // namespace checker
