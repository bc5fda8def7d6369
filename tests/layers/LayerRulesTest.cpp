// The layers stay apart: the project's own tree breaks no include rule, and the scanner finds each kind of
// breach in a small tree made for the purpose.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/layers/LayerRules.h"

namespace {

namespace fs = std::filesystem;

// The breaches are joined into one text and compared with an empty one, so a failure prints every
// offending include at once.
TEST(LayerRules, TheSourceTreeKeepsItsLayers) {
    const fs::path root = RIDGESHOT_SOURCE_DIR;
    // The scanner skips folders it cannot find, so a wrong root would yield no breaches and the
    // test would pass without having read anything.
    ASSERT_TRUE(fs::is_directory(root / "engine")) << "the scan must see the real tree";
    ASSERT_TRUE(fs::is_directory(root / "game"));
    std::string found;
    for (const layers::Breach& breach : layers::findLayerBreaches(root, layers::projectRules())) {
        found += layers::describe(breach) + "\n";
    }
    EXPECT_EQ(found, "");
}

// Gives each test its own folder under the system's temporary directory and deletes it afterwards.
// The random number in the name keeps runs at the same time from sharing a tree.
class LayerScan : public ::testing::Test {
protected:
    LayerScan() {
        root_ = fs::temp_directory_path() / ("layer-scan-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    ~LayerScan() override { fs::remove_all(root_); }

    void write(const std::string& relative, const std::string& text) const {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // file before a scan reads it.
        std::ofstream(file) << text;
    }
    std::vector<layers::Breach> scan() const { return layers::findLayerBreaches(root_, layers::projectRules()); }

    fs::path root_;
};

TEST_F(LayerScan, EachForbiddenIncludeIsFoundWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* line;
        bool breach;
    };
    const Case cases[] = {
        {"engine/core/A.cpp", "#include \"game/player/playercontroller.h\"", true},
        {"engine/core/A.h", "#include \"squadai/Health.h\"", true},
        {"engine/render/A.cpp", "#include \"frontend/Renderer.h\"", true},
        {"engine/core/A.cpp", "#include \"app/Main.h\"", true},
        {"engine/core/A.cpp", "  #  include <game/x.h>", true},  // spacing and angle brackets
        {"engine/core/A.cpp", "#include \"../../game/x.h\"", true},  // relative, resolved against the tree
        {"game/hud/A.cpp", "#include <SDL2/SDL.h>", true},
        {"game/hud/A.cpp", "#include <SDL.h>", true},
        {"game/hud/A.cpp", "#include <GL/gl.h>", true},
        {"game/hud/A.cpp", "#include <epoxy/gl.h>", true},
        {"squadai/A.cpp", "#include <epoxy/gl.h>", true},
        {"squadai/A.cpp", "#include \"game/hud/UIcontrol.h\"", true},
        {"engine/core/A.cpp", "#include \"engine/core/World.h\"", false},
        {"engine/core/A.cpp", "// #include \"game/x.h\" was here once", false},  // a comment, not a directive
        {"engine/core/A.cpp", "#include \"../scene/SceneManager.h\"", false},  // relative, still the engine
        {"game/hud/A.cpp", "#include \"engine/ui/Graphic.h\"", false},
        {"game/hud/A.cpp", "#include \"squadai/Health.h\"", false},  // the game may use the package
        {"frontend/A.cpp", "#include <SDL2/SDL.h>", false},  // the frontend is where SDL lives
        {"app/A.cpp", "#include \"game/GameTypes.h\"", false},
        {"engine/core/A.txt", "#include \"game/x.h\"", false},  // not a source file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        // Cases reuse file names and folders, so a file left by an earlier case could add its own
        // breach and upset the count. Writing the next file creates the root again.
        fs::remove_all(root_);
        write(c.file, std::string("// a file\n") + c.line + "\n");
        const std::vector<layers::Breach> found = scan();
        // Exactly one is expected even in squadai, which two rules bind, since each case there
        // breaks just one of them. Stopping here on a mismatch also protects the access to the
        // first element below.
        ASSERT_EQ(found.size(), c.breach ? 1u : 0u);
        if (c.breach) {
            EXPECT_EQ(found[0].file, c.file);
            EXPECT_EQ(found[0].line, 2);
        }
    }
}

TEST_F(LayerScan, ATreeWithoutTheSquadAiPackageIsScannedAllTheSame) {
    write("engine/core/A.cpp", "#include \"game/x.h\"\n");
    write("game/hud/A.cpp", "#include \"engine/core/World.h\"\n");
    const std::vector<layers::Breach> found = scan();
    // The game file's include is allowed and the squadai rules find no folder, so the engine file
    // alone is reported.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(layers::describe(found[0]),
              "engine/core/A.cpp:1 includes \"game/x.h\": the engine knows nothing of the layers above it");
}

}  // namespace
