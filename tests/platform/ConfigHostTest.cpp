// The loopback config host itself, spoken to over raw sockets so that no client tidies the requests: what it
// serves, what it never serves, its port file and its rules.

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>

#include <map>

#include "tests/platform/NetFixture.h"
#include "tools/confighost/PictureMaker.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child
// inherits this process's environment.
extern char** environ;

namespace ridgeshot::confighost {
namespace {

// Sends `request` as it stands and reads the answer until the host closes the connection.
std::string exchange(uint16_t port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A refused connection gives an empty answer, which statusOf turns into 0, so the caller's
    // status check is what fails.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    ::send(fd, request.data(), request.size(), 0);
    std::string answer;
    char buffer[4096];
    // Both the end of the stream (0) and an error (-1) end the loop. There is no timeout here: the
    // host has to close the connection after its answer, or the test waits.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return answer;
}

// In "HTTP/1.1 200 OK" the status is the three characters from index 9, and the size check keeps
// them in range. An empty answer or one of another protocol gives 0, which equals no status a test
// expects.
int statusOf(const std::string& answer) {
    return answer.size() > 12 && answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
}

// The body begins four bytes after the start of the blank line. An answer whose headers never end
// gives the same empty string as one with no body, so tests check the status as well.
std::string bodyOf(const std::string& answer) {
    const size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

class ConfigHostTest : public engine::platform::NetFixture {
protected:
    // The path goes into the request line unchanged, so "/../" and "%2e" reach the host just as a
    // test wrote them. The zero Content-Length says that no body follows, for POST and PUT too.
    std::string get(const std::string& path, const std::string& method = "GET") {
        return exchange(host->port(), method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    }
};

TEST_F(ConfigHostTest, ServesFilesOnGetAndHeadersOnlyOnHead) {
    write("PromotionXmls/Action.xml", "<games/>");
    const std::string got = get("/PromotionXmls/Action.xml");
    EXPECT_EQ(statusOf(got), 200);
    EXPECT_EQ(bodyOf(got), "<games/>");
    EXPECT_NE(got.find("Content-Type: application/xml"), std::string::npos);
    const std::string head = get("/PromotionXmls/Action.xml", "HEAD");
    EXPECT_EQ(statusOf(head), 200);
    // HEAD still announces the length GET would send, the 8 bytes of "<games/>", while the body
    // stays empty.
    EXPECT_NE(head.find("Content-Length: 8"), std::string::npos);
    EXPECT_EQ(bodyOf(head), "");
    // The GET and the HEAD count alike, under the same path.
    EXPECT_EQ(host->requestCount("/PromotionXmls/Action.xml"), 2);
}

TEST_F(ConfigHostTest, AnswersOnlyGetAndHead) {
    write("allcomman.xml", "<GameData/>");
    // The file exists, so a 405 can only come from the method, and its contents must not travel
    // along with the refusal.
    for (const std::string method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        const std::string got = get("/allcomman.xml", method);
        EXPECT_EQ(statusOf(got), 405) << method;
        EXPECT_EQ(got.find("<GameData/>"), std::string::npos) << method;
    }
}

TEST_F(ConfigHostTest, ServesNothingOutsideItsFolderNorListsOne) {
    // The file is a neighbour of the served folder and its name starts with the folder's own name.
    // A host that compared paths as bare string prefixes would take it to be inside.
    const auto outside = root.parent_path() / (root.filename().string() + "-secret.txt");
    std::ofstream(outside) << "secret";
    write("pages/privacy.html", "<html>privacy</html>");
    write(".rules.json", "{}");
    // The link's name lies inside the folder but its target does not, so looking at the requested
    // path alone cannot catch it.
    std::filesystem::create_symlink(outside, root / "link.txt");
    const std::string escape = "/../" + outside.filename().string();
    // The paths cover parent segments written plainly and percent-encoded, the link, folders with
    // and without a closing slash, the dot file, and two untidy spellings of a page that is served
    // under its plain path.
    for (const std::string& path : {escape, "/%2e%2e/" + outside.filename().string(),
                                   "/pages/..%2f..%2f" + outside.filename().string(), std::string("/link.txt"),
                                   std::string("/"), std::string("/pages"), std::string("/pages/"),
                                   std::string("/.rules.json"), std::string("/pages/./privacy.html"),
                                   std::string("/pages//privacy.html")}) {
        const std::string got = get(path);
        EXPECT_EQ(statusOf(got), 404) << path;
        // Several of the paths contain this word themselves, so the check also fails if the 404
        // answer repeats the path it was asked for.
        EXPECT_EQ(got.find("secret"), std::string::npos) << path;
        EXPECT_EQ(got.find("privacy.html"), std::string::npos) << path;
    }
    // The counterpart to the refusals: a host that answered 404 to everything would pass the loop
    // but fail here.
    EXPECT_EQ(statusOf(get("/pages/privacy.html")), 200);
    // It lies beside root, so the fixture's TearDown does not remove it.
    std::filesystem::remove(outside);
}

TEST_F(ConfigHostTest, ListensOnLoopbackOnly) {
    // Another host cannot take the same port...
    ConfigHost second(root);
    std::string error;
    EXPECT_FALSE(second.start(host->port(), error));
    EXPECT_NE(error.find("cannot listen on 127.0.0.1:" + std::to_string(host->port())), std::string::npos) << error;
    // ... and the machine's other addresses do not reach it.
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    // Holds a copy of the first IPv4 address that is not on a loopback interface, as the list it
    // comes from is freed before the address is used.
    std::optional<in_addr> other;
    for (const ifaddrs* e = list; e != nullptr && !other; e = e->ifa_next) {
        // getifaddrs may give an entry with no address, so the null check must come before the
        // family is read.
        if (e->ifa_addr != nullptr && e->ifa_addr->sa_family == AF_INET && (e->ifa_flags & IFF_LOOPBACK) == 0) {
            other = reinterpret_cast<const sockaddr_in*>(e->ifa_addr)->sin_addr;
        }
    }
    freeifaddrs(list);
    if (!other) {
        GTEST_SKIP() << "this machine has no address but loopback";
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(host->port());
    address.sin_addr = *other;
    // The port is the one the host listens on, so only the address differs from a request that
    // would succeed.
    EXPECT_NE(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST_F(ConfigHostTest, WritesItsPortToAFile) {
    std::string error;
    const auto file = root / "port";
    ASSERT_TRUE(host->writePortFile(file, error)) << error;
    std::ifstream in(file);
    int port = 0;
    in >> port;
    EXPECT_EQ(port, host->port());
    EXPECT_NE(port, 0);
    // No temporary file may stay behind. Whoever waits for the port file, as the program test
    // below does, reads it as soon as it exists and so needs it complete.
    EXPECT_FALSE(std::filesystem::exists(root / "port.tmp"));
}

TEST_F(ConfigHostTest, ReadsItsRulesFileAtStart) {
    write("allcomman.xml", "<GameData/>");
    // The fixture's host started before this file was written, so a second host is started on the
    // same folder to read it.
    write(".rules.json", R"({"/allcomman.xml": {"status": 503, "body": "<GameData>down</GameData>"}})");
    ConfigHost second(root);
    std::string error;
    ASSERT_TRUE(second.start(0, error)) << error;
    // Calls exchange directly because get() talks to the fixture's host.
    const std::string got = exchange(second.port(), "GET /allcomman.xml HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(statusOf(got), 503);
    EXPECT_EQ(bodyOf(got), "<GameData>down</GameData>");
}

TEST_F(ConfigHostTest, TheProgramServesAFolderUntilTerminated) {
    write("allcomman.xml", "<GameData/>");
    // The program is looked for in the folder of RIDGESHOT_BINARY, so both have to be built into
    // the same place.
    const auto program = std::filesystem::path(RIDGESHOT_BINARY).parent_path() / "ridgeshot-confighost";
    const std::string portFile = (root / "port").string();
    const std::string folder = root.string();
    std::string name = program.string(), flag = "--port-file";
    // The array only points into the strings above, which therefore have to outlive the spawn, and
    // the null pointer marks its end.
    char* argv[] = {name.data(), const_cast<char*>(folder.c_str()), flag.data(), const_cast<char*>(portFile.c_str()),
                    nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, and takes the name as a path
    // without searching PATH.
    ASSERT_EQ(posix_spawn(&pid, name.c_str(), nullptr, nullptr, argv, environ), 0) << name;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The port file is the sign that the program is ready. If it does not come within ten seconds,
    // port stays 0, the exchange gives an empty answer and the status check fails.
    while (!std::filesystem::exists(portFile) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int port = 0;
    std::ifstream(portFile) >> port;
    const std::string got = exchange(static_cast<uint16_t>(port), "GET /allcomman.xml HTTP/1.1\r\nHost: x\r\n\r\n");
    ::kill(pid, SIGTERM);
    int status = -1;
    ::waitpid(pid, &status, 0);
    // The checks wait until the child has been stopped and reaped, and no fatal assertion stands
    // between the spawn and this point, so a wrong answer leaves no process running.
    EXPECT_EQ(statusOf(got), 200);
    EXPECT_EQ(bodyOf(got), "<GameData/>");
    // SIGTERM's default action would end the process by signal and make WIFEXITED false, so this
    // holds only if the program handles the signal and exits with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(ConfigHostRules, BadRulesAreRefusedWithTheirPlace) {
    // Each refused text is paired with a part of its message. Where a setting is at fault, the
    // message names the path and the setting, so the rule can be found in a long file.
    const std::map<std::string, std::string> cases = {
        {"[]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"allcomman.xml": {}})", "starting with /"},
        {R"({"/a": 5})", "object of settings"},
        {R"({"/a": {"status": 99}})", "\"/a\" status: expected a status from 100 to 599"},
        {R"({"/a": {"delay": -1}})", "\"/a\" delay"},
        {R"({"/a": {"drip": "fast"}})", "\"/a\" drip: expected a whole number"},
        {R"({"/a": {"hang": 1}})", "\"/a\" hang: expected true or false"},
        {R"({"/a": {"redirect": 3}})", "\"/a\" redirect: expected a string"},
        {R"({"/a": {"explode": true}})", "\"/a\" explode: unknown setting"},
    };
    for (const auto& [json, reason] : cases) {
        std::map<std::string, PathRule> rules;
        std::string error;
        EXPECT_FALSE(parseRules(json, rules, error)) << json;
        EXPECT_NE(error.find(reason), std::string::npos) << json << " gave " << error;
        // A refusal hands out no rules at all, so a caller cannot go on with a bad entry.
        EXPECT_TRUE(rules.empty()) << json;
    }
    std::map<std::string, PathRule> rules;
    std::string error;
    ASSERT_TRUE(parseRules(R"({"/x.xml": {"status": 500, "delay": 0.25, "drip": 10, "redirect": "/y", "oversize": 7,
                                         "gzip": true, "garbage": true, "hang": false, "close": true, "body": "b",
                                         "type": "text/plain"}})",
                           rules, error))
        << error;
    // Several settings have other names in the struct: drip fills dripBytesPerSecond, close fills
    // closeMidBody and type fills contentType. The delay is written in seconds and kept in
    // milliseconds, so 0.25 becomes 250.
    const PathRule& r = rules.at("/x.xml");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.delay.count(), 250);
    EXPECT_EQ(r.dripBytesPerSecond, 10);
    EXPECT_EQ(r.redirect, "/y");
    EXPECT_EQ(r.oversize, 7);
    EXPECT_TRUE(r.gzip && r.garbage && r.closeMidBody && !r.hang);
    EXPECT_EQ(r.body, "b");
    EXPECT_EQ(r.contentType, "text/plain");
}

TEST(PictureNames, GiveTheSizeAskedFor) {
    // The size is the WIDTHxHEIGHT between the last underscore and the extension. A name without
    // one, with a zero or missing side, or with a third number gives 256x256. A huge size is
    // passed on as asked, since the name reader sets no upper limit at 30000.
    const std::map<std::string, std::pair<int32_t, int32_t>> cases = {
        {"menuad_640x360.png", {640, 360}}, {"tile.png", {256, 256}},       {"a_b_12x7.png", {12, 7}},
        {"bad_0x10.png", {256, 256}},      {"bad_12x.png", {256, 256}},    {"bad_x12.png", {256, 256}},
        {"huge_30000x30000.png", {30000, 30000}},                           {"odd_1x2x3.png", {256, 256}},
    };
    for (const auto& [name, size] : cases) {
        int32_t w = 0;
        int32_t h = 0;
        pictureSizeFromName(name, w, h);
        EXPECT_EQ(std::pair(w, h), size) << name;
    }
}

}  // namespace
}  // namespace ridgeshot::confighost
