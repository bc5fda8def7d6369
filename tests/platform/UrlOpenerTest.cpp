// The URL opener's checks: what may be handed to the browser, what is refused and logged, what is recorded.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine::platform {
namespace {

// Checks which addresses the opener lets through, without starting a browser. The static refusal
// gives nullopt for an acceptable address and otherwise a reason; open keeps a record of what it
// accepts and logs what it refuses; launchAddress turns a store address into the page to visit on
// a desktop.
TEST(UrlOpener, AcceptsWebAndStoreAddressesOnly) {
    // The prefix is 18 characters, so this address is exactly kMaxUrlLength bytes long and still
    // accepted. One more character is refused below as 2049 bytes, which puts the limit at 2048.
    const std::string longest = "https://127.0.0.1/" + std::string(kMaxUrlLength - 18, 'a');
    for (const std::string& url : {std::string("http://127.0.0.1:47600/pages/privacy.html"),
                                   std::string("https://example.org/a?b=c#d"),
                                   std::string("market://details?id=org.ridgeshot.game"), longest}) {
        EXPECT_EQ(UrlOpener::refusal(url), std::nullopt) << url;
    }
    const std::pair<std::string, std::string> refused[] = {
        {"", "empty"},
        {"javascript:alert(1)", "only http, https"},
        {"file:///etc/passwd", "only http, https"},
        {"-h", "only http, https"},
        {"--help http://x", "whitespace"},
        {"HTTP://example.org/", "only http, https"},
        {"market://search?q=x", "only http, https"},
        {"market://details?id=", "names no application"},
        {"http://", "names no host"},
        {"https:///etc/passwd", "names no host"},
        {"http://example.org/a b", "whitespace"},
        {"http://example.org/\nINFO fake line", "control"},
        {"http://example.org/\t", "control"},
        {"http://example.org/\x7f", "control"},
        {"http://example.org/caf\xc3\xa9", "non-ASCII"},
        {longest + "a", "2049 bytes long"},
        {"http://" + std::string(10000, 'a'), "bytes long"},
    };
    for (const auto& [url, reason] : refused) {
        const auto why = UrlOpener::refusal(url);
        ASSERT_TRUE(why.has_value()) << url;
        EXPECT_NE(why->find(reason), std::string::npos) << url << " gave " << *why;
    }
}

TEST(UrlOpener, RecordsWhatItAcceptsAndLogsWhatItRefusesEscaped) {
    Log::setQuiet(true);
    // The captured log is static and may hold lines from earlier tests.
    Log::clearCaptured();
    UrlOpener urls;  // launching off, as in a headless run: nothing is spawned
    std::string why;
    EXPECT_TRUE(urls.open("market://details?id=org.ridgeshot.game", &why));
    EXPECT_FALSE(urls.open("javascript:alert(1)\nERROR forged", &why));
    EXPECT_NE(why.find("whitespace"), std::string::npos);
    EXPECT_EQ(urls.opened(), std::vector<std::string>{"market://details?id=org.ridgeshot.game"});
    EXPECT_TRUE(urls.wasOpened("market://details?id=org.ridgeshot.game"));
    EXPECT_FALSE(urls.wasOpened("javascript:alert(1)\nERROR forged"));
    // The refused address reaches the log on one line, its newline written as an escape.
    EXPECT_TRUE(Log::contains("not opening \"javascript:alert(1)\\nERROR forged\""));
    // A raw newline in any entry would let an address write what looks like a separate log line.
    for (const std::string& line : Log::captured()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST(UrlOpener, OpensStoreAddressesThroughTheWebPageOnTheDesktop) {
    UrlOpener urls;
    urls.setStoreWebPage("https://store.example/details?id=");
    // The id is appended to the page set above, while an http address comes back unchanged.
    EXPECT_EQ(urls.launchAddress("market://details?id=org.ridgeshot.game"),
              "https://store.example/details?id=org.ridgeshot.game");
    EXPECT_EQ(urls.launchAddress("http://127.0.0.1/x"), "http://127.0.0.1/x");
}

}  // namespace
}  // namespace engine::platform
