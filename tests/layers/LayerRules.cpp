/*
 * Searches a source tree for include directives whose path starts with a prefix forbidden to the
 * folder they stand in. Each rule's folder is walked recursively, and each source file is read
 * line by line: the path is cut from the directive, rewritten as seen from the root if it is
 * relative, and compared with the prefixes. Matches from all rules gather in one list. Nothing is
 * preprocessed, so a directive counts whichever #if branch it stands in.
 */
#include "tests/layers/LayerRules.h"

#include <fstream>
#include <optional>

namespace layers {

namespace fs = std::filesystem;

const std::vector<Rule>& projectRules() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Rule> rules{
        {"engine", {"game/", "squadai/", "frontend/", "app/"}, "the engine knows nothing of the layers above it"},
        {"game", {"SDL", "GL/", "GLES", "epoxy/"}, "the game touches no window or drawing library"},
        {"squadai", {"SDL", "GL/", "GLES", "epoxy/"}, "the squad-AI package touches no window or drawing library"},
        {"squadai", {"game/"}, "the squad-AI package knows nothing of the game"},
    };
    return rules;
}

namespace {

bool isSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// The path named by an include directive on this line, or nothing when the line is not one.
std::optional<std::string> includedPath(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') {
        return std::nullopt;
    }
    i = line.find_first_not_of(" \t", i + 1);
    // A longer word such as include_next passes this test but fails the delimiter test below,
    // since an underscore follows.
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) {
        return std::nullopt;
    }
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) {
        return std::nullopt;
    }
    const char close = line[i] == '"' ? '"' : '>';
    const size_t end = line.find(close, i + 1);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return line.substr(i + 1, end - i - 1);
}

// An include as seen from the root: "../game/x.h" in engine/core/ is "game/x.h". Others stay as written.
std::string fromRoot(const std::string& include, const fs::path& root, const fs::path& file) {
    if (include.rfind("./", 0) != 0 && include.rfind("../", 0) != 0) {
        return include;
    }
    // With root /t, "../../game/x.h" in /t/engine/core/A.cpp becomes /t/game/x.h and then
    // "game/x.h". The work is purely on the text, so the included file need not exist.
    const fs::path resolved = (file.parent_path() / include).lexically_normal();
    return resolved.lexically_relative(root).generic_string();
}

// Searching backwards from position 0 can match only at the start, so "SDL" covers both "SDL.h"
// and "SDL2/SDL.h".
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void scanFile(const fs::path& root, const fs::path& file, const Rule& rule, std::vector<Breach>& out) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::optional<std::string> include = includedPath(line);
        if (!include) {
            continue;
        }
        const std::string seen = fromRoot(*include, root, file);
        for (const std::string& prefix : rule.forbidden) {
            if (startsWith(seen, prefix)) {
                out.push_back({fs::relative(file, root).generic_string(), number, *include, rule.reason});
                // One include yields at most one breach per rule, even if several prefixes fit.
                break;
            }
        }
    }
}

}  // namespace

std::vector<Breach> findLayerBreaches(const fs::path& root, const std::vector<Rule>& rules) {
    std::vector<Breach> breaches;
    for (const Rule& rule : rules) {
        const fs::path folder = root / rule.folder;
        // The directory iterator would throw on a folder that does not exist.
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && isSource(entry.path())) {
                scanFile(root, entry.path().lexically_normal(), rule, breaches);
            }
        }
    }
    return breaches;
}

std::string describe(const Breach& breach) {
    return breach.file + ":" + std::to_string(breach.line) + " includes \"" + breach.include + "\": " + breach.reason;
}

}  // namespace layers
