// Real requests to the loopback config host: what arrives, and every way a hostile host is stopped.

#include <cstdlib>

#include "tests/platform/NetFixture.h"

namespace engine::platform {
namespace {

using ridgeshot::confighost::PathRule;

// Fetches over real HTTP from a host the fixture runs on the loopback address. A test places files
// with write, changes how a path is answered through a PathRule or JSON rules, and gets a finished
// WebResult from text or await. Across the tests a failed result carries an error or an empty
// body, and status stays 0 when no answer arrived. The table of bad answers at the end runs one
// check over many rules.
constexpr const char* kDocument = "<GameData><Addelay Addelay=\"30\"/></GameData>";

class WebRequestsTest : public NetFixture {};

TEST_F(WebRequestsTest, ATextDocumentArrivesWhole) {
    write("allcomman.xml", kDocument);
    const WebResult r = text("/allcomman.xml");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, kDocument);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(web->inFlight(), 0u);
}

TEST_F(WebRequestsTest, AGzipEncodedBodyIsDecoded) {
    write("allcomman.xml", kDocument);
    // The host compresses the file for this path, and the caller must still get the plain text
    // with no sign of the encoding.
    PathRule rule;
    rule.gzip = true;
    host->setRule("/allcomman.xml", rule);
    const WebResult r = text("/allcomman.xml");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, kDocument);
}

// The transfer judges only the transport and the status, so a 200 with nothing in it, or with a
// web page in place of XML, counts as ok. Whoever reads the document has to check its content.
TEST_F(WebRequestsTest, EmptyAndHtmlBodiesArriveAsTheyAreForTheReaderToRefuse) {
    write("empty.xml", "");
    write("page.xml", "<html><body>Service unavailable</body></html>");
    const WebResult empty = text("/empty.xml");
    EXPECT_TRUE(empty.ok) << empty.error;
    EXPECT_TRUE(empty.body.empty());
    const WebResult page = text("/page.xml");
    EXPECT_TRUE(page.ok) << page.error;
    EXPECT_EQ(page.body, "<html><body>Service unavailable</body></html>");
}

TEST_F(WebRequestsTest, OnlyHttpAndHttpsAddressesAreFetched) {
    for (const std::string address : {"file:///etc/passwd", "ftp://127.0.0.1/allcomman.xml", "gopher://127.0.0.1/",
                                      "javascript:alert(1)", "", "127.0.0.1/allcomman.xml"}) {
        // Uses await because these are whole addresses, while text takes a path on the host. A
        // status of 0 shows that no answer was received.
        const WebResult r = await(false, address);
        EXPECT_FALSE(r.ok) << address;
        EXPECT_EQ(r.status, 0) << address;
        EXPECT_TRUE(r.body.empty()) << address;
        EXPECT_FALSE(r.error.empty()) << address;
    }
}

TEST_F(WebRequestsTest, TheLoopbackHostIsReachedPastAProxyInTheEnvironment) {
    write("allcomman.xml", kDocument);
    // Nothing listens on port 9: a request sent through this proxy would fail.
    ::setenv("http_proxy", "http://127.0.0.1:9", 1);
    ::setenv("HTTP_PROXY", "http://127.0.0.1:9", 1);
    // The variables are process-wide, so they are removed straight after the request and before
    // the checks, to keep them from reaching later tests.
    const WebResult r = text("/allcomman.xml");
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, kDocument);
}

TEST_F(WebRequestsTest, ARefusedConnectionFailsWithNoStatus) {
    // The address is taken while the host is still running; after stop, the request goes to a port
    // where it no longer listens.
    const std::string address = host->baseUrl() + "/allcomman.xml";
    host->stop();
    const WebResult r = await(false, address);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(WebRequestsTest, ThreeRedirectsAreFollowedAndAFourthIsNot) {
    write("end.xml", kDocument);
    // The rules form one chain: /r1, /r2, /r3 and /end.xml take three redirects, and starting from
    // /r0 adds a fourth.
    for (const auto& [from, to] : {std::pair{"/r1", "/r2"}, {"/r2", "/r3"}, {"/r3", "/end.xml"}, {"/r0", "/r1"}}) {
        PathRule rule;
        rule.redirect = to;
        host->setRule(from, rule);
    }
    const WebResult three = text("/r1");
    EXPECT_TRUE(three.ok) << three.error;
    EXPECT_EQ(three.body, kDocument);
    const WebResult four = text("/r0");
    EXPECT_FALSE(four.ok);
    EXPECT_TRUE(four.body.empty());
}

TEST_F(WebRequestsTest, ADelayedAnswerArrivesAndAnEndlessSteadyOneHitsTheTotalTimeout) {
    write("late.xml", kDocument);
    PathRule late;
    late.delay = std::chrono::milliseconds(300);
    host->setRule("/late.xml", late);
    const WebResult r = text("/late.xml");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, kDocument);

    // Fast enough never to count as slow, too long to finish: only the total time stops it.
    WebLimits limits = quickLimits();
    // The total time has to be much shorter than the low-speed window. At 1.2 s against 5 s, the
    // slow-transfer check cannot fire first and hide the timeout under test.
    limits.totalTimeout = std::chrono::milliseconds(1200);
    limits.lowSpeedWindow = std::chrono::milliseconds(5000);
    // Limits are given at construction, so a new requester replaces the fixture's one.
    web = std::make_unique<WebRequestsCurl>(queue, pictures, limits);
    PathRule steady;
    // At 5000 bytes a second this body would need 100 s, and only about 6000 bytes can arrive
    // before the 1.2 s limit.
    steady.oversize = 500000;
    steady.dripBytesPerSecond = 5000;
    host->setRule("/steady.xml", steady);
    const WebResult endless = text("/steady.xml");
    EXPECT_FALSE(endless.ok);
    EXPECT_TRUE(endless.body.empty());
    EXPECT_NE(endless.error.find("timed out"), std::string::npos) << endless.error;
}

// Each hostile answer fails with an error and hands on no body.
struct Hostile {
    const char* name;
    const char* rules;  // for the path /doc.xml
    int status;         // the status the result reports (0: none arrived)
    const char* error;  // a part of the error
};

class HostileAnswers : public NetFixture, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileAnswers, FailWithoutABody) {
    write("doc.xml", kDocument);
    std::string error;
    // Wraps the row's rule in an object keyed by the path, giving for example {"/doc.xml":
    // {"status": 404}}. The file written above exists as well, so a row that only sets a status
    // still has a body that must be withheld.
    ASSERT_TRUE(host->setRulesJson(std::string("{\"/doc.xml\": ") + GetParam().rules + "}", error)) << error;
    const WebResult r = text("/doc.xml");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty()) << r.body.substr(0, 80);
    // The status is the last one received, even if the transfer failed later: a body cut off
    // midway still reports 200, and a redirect that was not followed reports 302.
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

// The oversize rows declare 104857600 bytes, a hundred times the 1048576 allowed, and the gzip row
// must stop at that same limit. The drip row would need 500 s for its 100000 bytes at 200 a
// second, so it ends as too slow. A redirect to another scheme must fail with that scheme named in
// the error.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileAnswers,
    ::testing::Values(
        Hostile{"NotFoundWithXml", R"({"status": 404})", 404, "404"},
        Hostile{"ServerErrorWithXml", R"({"status": 500})", 500, "500"},
        Hostile{"HundredMegabytes", R"({"oversize": 104857600})", 200, "larger than 1048576"},
        Hostile{"GzipBomb", R"({"oversize": 104857600, "gzip": true})", 200, "larger than 1048576"},
        Hostile{"SlowDrip", R"({"oversize": 100000, "drip": 200})", 200, "too slow"},
        Hostile{"NeverAnswers", R"({"hang": true})", 0, ""},
        Hostile{"ClosedMidBody", R"({"close": true})", 200, "remaining"},
        Hostile{"RedirectLoop", R"({"redirect": "/doc.xml"})", 302, "redirect"},
        Hostile{"RedirectToFile", R"({"redirect": "file:///etc/passwd"})", 302, "file"},
        Hostile{"RedirectToFtp", R"({"redirect": "ftp://127.0.0.1/x"})", 302, "ftp"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::platform
