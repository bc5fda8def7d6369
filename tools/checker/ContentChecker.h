#pragma once
// The content checker: loads every scene of the build list and every prefab, each in a fresh world of the
// game, and reports what would break a level at play time with the file and the object path — level groups
// whose names carry no number or repeat one, a group nobody can finish (a kill target of 0 and no finish
// volume), per-level tables shorter than the highest level, explosions or loading screens that start active,
// pick-ups with no player to find, more than the player tagged "Player", and every file that does not load
// (missing prefabs, dangling references, bad fields).

#include <filesystem>
#include <string>
#include <vector>

namespace checker {

struct ContentProblem {
    std::string file;  // as the loader names it, or the scene's name
    std::string objectPath;  // empty when the fault is not in an object
    std::string message;
};

/// Every problem found under `contentDir` (its build.json, scenes/ and prefabs/); empty when the content is sound.
std::vector<ContentProblem> checkContent(const std::filesystem::path& contentDir);

/// "FILE: OBJECT: MESSAGE" (without the object when there is none).
std::string describe(const ContentProblem& problem);

}  // namespace checker
