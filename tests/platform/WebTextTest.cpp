// Network text made safe for the log, and the file host's addresses.

#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WebText.h"

namespace engine::platform {
namespace {

TEST(NetworkTextForLog, EscapesControlsAndCutsAt256) {
    // The pair of 256 and 257 characters straddles the limit: 256 pass whole, while 257 keep 253
    // and gain three dots, 256 again. The NUL case gives its length because a plain literal would
    // end at the NUL. Backslashes are doubled so that an escape in the log cannot be mistaken for
    // text that arrived that way.
    const std::pair<std::string, std::string> cases[] = {
        {"1_0_1", "1_0_1"},
        {"a\nERROR fake", "a\\nERROR fake"},
        {"tab\there\r", "tab\\there\\r"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"back\\slash", "back\\\\slash"},
        {"\xc3\xa9", "\\xc3\\xa9"},
        {std::string(256, 'a'), std::string(256, 'a')},
        {std::string(257, 'a'), std::string(253, 'a') + "..."},
    };
    for (const auto& [raw, logged] : cases) {
        EXPECT_EQ(networkTextForLog(raw), logged);
    }
    // A cut never splits an escape, and the result never passes the limit.
    const std::string newlines(300, '\n');
    // The 300 newlines escape to 600 characters. Of the 253 left beside the dots, whole
    // two-character escapes fill 252, so the result is 255 long, which is why the size is checked
    // with "at most".
    const std::string cut = networkTextForLog(newlines);
    EXPECT_LE(cut.size(), kLoggedNetworkTextLength);
    EXPECT_TRUE(cut.ends_with("\\n...")) << cut;
    EXPECT_EQ(networkTextForLog("abcdef", 5), "ab...");
}

TEST(AppInfo, NamesTheGameAndPlacesAddressesUnderTheFileHost) {
    AppInfo info;
    EXPECT_EQ(info.applicationIdentifier, "org.ridgeshot.game");
    EXPECT_EQ(info.productName, "Ridgeshot");
    EXPECT_EQ(info.fileHostAddress("allcomman.xml"), "http://127.0.0.1:47600/allcomman.xml");
    // Both trailing slashes go here, and the leading slash of the path below is not doubled, so
    // exactly one joins host and path.
    info.setFileHost("http://127.0.0.1:5000//");
    EXPECT_EQ(info.fileHost, "http://127.0.0.1:5000");
    EXPECT_EQ(info.fileHostAddress("/PromotionXmls/Action.xml"), "http://127.0.0.1:5000/PromotionXmls/Action.xml");
    for (const std::string absolute : {"https://elsewhere.example/a.png", "file:///etc/passwd", "javascript:alert(1)",
                                       "market://details?id=org.ridgeshot.game"}) {
        EXPECT_EQ(info.fileHostAddress(absolute), absolute);
    }
    // A colon after a slash does not make a scheme, so this path still goes under the host.
    EXPECT_EQ(info.fileHostAddress("pages/a:b.html"), "http://127.0.0.1:5000/pages/a:b.html");
}

TEST(Reachability, FollowsItsModeAndInAutoTheInterfaces) {
    Reachability reach;
    bool up = false;
    // The probe reads the flag by reference, so each flip below must show at the next call without
    // setting the probe again.
    reach.setInterfaceProbe([&up] { return up; });
    EXPECT_EQ(reach.mode(), NetworkMode::Auto);
    EXPECT_FALSE(reach.isReachable());
    up = true;
    EXPECT_TRUE(reach.isReachable());
    reach.setMode(NetworkMode::Offline);
    EXPECT_FALSE(reach.isReachable());
    // Each forced mode is tested against a probe that says the opposite: Offline while up, Online
    // while down.
    up = false;
    reach.setMode(NetworkMode::Online);
    EXPECT_TRUE(reach.isReachable());
    for (const auto mode : {NetworkMode::Online, NetworkMode::Offline, NetworkMode::Auto}) {
        EXPECT_EQ(parseNetworkMode(networkModeName(mode)), mode);
    }
    EXPECT_EQ(parseNetworkMode("Online"), std::nullopt);
    EXPECT_EQ(parseNetworkMode(""), std::nullopt);
}

}  // namespace
}  // namespace engine::platform
