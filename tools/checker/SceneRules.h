#pragma once
// The rules the content checker applies to a scene once it has loaded.

#include <string>
#include <vector>

#include "tools/checker/ContentChecker.h"

namespace engine {
class World;
}

namespace checker {

/// Adds the problems of the scene loaded in `world` (named `scene`) to `out`.
void checkScene(const engine::World& world, const std::string& scene, std::vector<ContentProblem>& out);

}  // namespace checker
