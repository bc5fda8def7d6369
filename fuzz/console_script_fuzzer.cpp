// The automation console, fed one script: each line is split into words, its command found and its arguments read
// the way a tester's script is, against the console tests' world (their Range scene can be loaded, their Gun and
// Counter components set and called). A line either runs or stops the script with a reason; nothing crashes.
//
// Lines that only ask for a long run (many frames, many seconds) are left out, and so is what follows once a script
// has run a few seconds of frames: waiting is what they are for.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/console/ConsoleFixture.h"

namespace {

using namespace engine;

constexpr double kMostFrames = 10;
constexpr double kMostSeconds = 0.5;
constexpr int64_t kFramesPerScript = 120;  // past this a script only waits: the rest of it is left out

double numberIn(const Token& word) {
    char* end = nullptr;
    const double v = std::strtod(word.text.c_str(), &end);
    return end != nullptr && *end == '\0' ? v : 0.0;
}

bool asksForALongRun(const std::string& line) {
    std::vector<Token> words;
    std::string reason;
    if (!tokenize(line, words, reason) || words.size() < 2) {
        return false;
    }
    const std::string& command = words[0].text;
    if (command == "frames") {
        return numberIn(words[1]) > kMostFrames;
    }
    if (command == "step") {
        return numberIn(words[1]) > kMostSeconds;
    }
    if (command == "until") {
        return numberIn(words.back()) > kMostSeconds;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    consoletest::registerTestTypes();
    Log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetStatics();
    Log::setEnabled(true);
    const auto prefs = Prefs::inMemory();
    Prefs::setCurrent(prefs.get());
    {
        World world;
        world.addSystem<Input>();
        world.addSystem<SceneManager>(world, consoletest::kContent);
        std::ostringstream out;
        std::ostringstream err;
        Console console(world, out, err);
        std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
        std::string line;
        int number = 0;
        while (!console.quitRequested() && world.time().frameCount < kFramesPerScript && std::getline(script, line)) {
            ++number;
            if (!asksForALongRun(line) && console.execute(line, "fuzz.txt", number) != RunResult::Ok) {
                break;
            }
        }
    }
    Prefs::setCurrent(nullptr);
    Log::clearCaptured();
    return 0;
}
