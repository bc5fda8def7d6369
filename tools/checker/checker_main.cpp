// ridgeshot-check [CONTENT_DIR]: prints every content problem, one a line; exit code 0 when there is none,
// 1 when there are problems, 2 when the folder is not content.
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "tools/checker/ContentChecker.h"

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : RIDGESHOT_SOURCE_CONTENT_DIR;
    if (!std::filesystem::is_regular_file(dir / "build.json")) {
        std::fprintf(stderr, "%s: no build.json here\n", dir.string().c_str());
        return 2;
    }
    engine::Log::setQuiet(true);  // the game's own log lines as the scenes wake are not the report
    const auto problems = checker::checkContent(dir);
    for (const auto& problem : problems) {
        std::printf("%s\n", checker::describe(problem).c_str());
    }
    std::printf("%zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}
