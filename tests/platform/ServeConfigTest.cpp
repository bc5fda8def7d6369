// The command line's network options, and a game started with --serve-config fetching from the host it runs.

#include <sstream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequests.h"
#include "tests/platform/NetFixture.h"

namespace ridgeshot {
namespace {

using engine::platform::NetworkMode;
using engine::platform::Platform;

// Runs the command-line parser on its own, then a whole headless Application inside the test
// process. parse supplies the program name that argv[0] must hold and hands back the error text
// with the exit code, where nullopt means carry on and 2 means the arguments were refused. The
// second test fills Options by hand, starts a game that serves the fixture's folder, and fetches a
// file back through that game's own web requests.
std::optional<int> parse(std::vector<const char*> args, Options& options, std::string& errors) {
    args.insert(args.begin(), "ridgeshot");
    std::ostringstream out, err;
    const auto code = parseCommandLine(static_cast<int>(args.size()), args.data(), options, out, err);
    errors = err.str();
    return code;
}

TEST(NetworkOptions, AreReadAndCheckedOnTheCommandLine) {
    Options options;
    std::string errors;
    EXPECT_EQ(parse({"--network", "offline", "--config-host", "https://files.example"}, options, errors),
              std::nullopt)
        << errors;
    EXPECT_EQ(options.network, "offline");
    EXPECT_EQ(options.fileHost, "https://files.example");
    for (const std::vector<const char*>& bad :
         {std::vector<const char*>{"--network", "sometimes"}, {"--config-host", "file:///etc"},
          {"--serve-config", "/no/such/folder"}, {"--serve-config", "/tmp", "--config-host", "http://x"}}) {
        // Each bad command line gets fresh Options, so nothing set by the good parse or by an
        // earlier refusal can affect the result.
        Options ignored;
        EXPECT_EQ(parse(bad, ignored, errors), 2) << bad[0] << " " << bad[1];
    }
}

class ServeConfigTest : public engine::platform::NetFixture {};

TEST_F(ServeConfigTest, TheGameServesTheFolderAndFetchesFromIt) {
    write("allcomman.xml", "<GameData/>");
    Options options;
    options.headless = true;
    options.dataDir = root / "data";
    options.serveConfig = root;
    options.network = "";
    std::istringstream in;
    std::ostringstream out, err;
    engine::Log::setQuiet(true);
    Application app(options, in, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    Platform& platform = *Platform::of(app.world());
    // Only the part before the port is compared, because the test never chooses a port.
    EXPECT_TRUE(platform.appInfo().fileHost.starts_with("http://127.0.0.1:")) << platform.appInfo().fileHost;
    EXPECT_NE(platform.appInfo().fileHost, engine::platform::AppInfo::kDefaultFileHost);
    EXPECT_EQ(platform.reachability().mode(), NetworkMode::Online);
    EXPECT_FALSE(platform.urls().launching());
    EXPECT_FALSE(platform.pictures().keepsPixels());
    std::optional<engine::platform::WebResult> got;
    platform.web().getText(platform.appInfo().fileHostAddress("allcomman.xml"),
                           [&got](const engine::platform::WebResult& r) { got = r; });
    // The request completes while frames are stepped, so the loop has to keep stepping them. The
    // ten-second limit turns an answer that never comes into a failed ASSERT below instead of a
    // hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < giveUp) {
        app.world().stepFrames(1);
        // The pause gives the transfer real time to progress between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "<GameData/>");
}

}  // namespace
}  // namespace ridgeshot
