#pragma once
// The include rules that keep the layers apart: the engine knows nothing of the game, the squad-AI package, the
// frontend or the executable; the game and the squad-AI package touch no window or drawing library; the squad-AI
// package knows nothing of the game. `findLayerBreaches` reads every source file below a tree's root and lists
// each include that breaks a rule.

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Rule {
    std::string folder;  // top-level folder whose files the rule binds, "engine"
    std::vector<std::string> forbidden;  // include prefixes they may not use, "game/", "SDL"
    std::string reason;
};

/// The project's rules.
const std::vector<Rule>& projectRules();

struct Breach {
    std::string file;  // relative to the root
    int line = 0;
    std::string include;  // as written
    std::string reason;
};

/// Every include under `root` that breaks one of `rules`. A folder the tree does not have is simply skipped.
/// Includes written relative to the file ("../game/x.h") are resolved against the tree first.
std::vector<Breach> findLayerBreaches(const std::filesystem::path& root, const std::vector<Rule>& rules);

/// "engine/core/World.cpp:12 includes "game/x.h": the engine knows nothing of the game".
std::string describe(const Breach& breach);

}  // namespace layers
