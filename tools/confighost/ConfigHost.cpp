/*
 * Serves a folder over HTTP on the loopback address and, where a path has a rule, delays,
 * redirects, replaces or damages the answer. A request goes through handle, which copies its rule,
 * picks the body and passes it to send, where the damage is applied and the bytes are streamed.
 * Requests run on the server's own threads, so rules, counts and the stop flag share one mutex.
 * Rules may be changed while the host runs; stopping raises the flag and wakes waiting requests
 * before the server thread is joined.
 */
#include "tools/confighost/ConfigHost.h"

#include <httplib.h>

#include <sys/socket.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/confighost/HostBodies.h"

namespace ridgeshot::confighost {
namespace fs = std::filesystem;

// Held by pointer, which keeps the HTTP library out of the rest of the class. The server's
// handlers and running bodies refer to this object, so it must not go away before stop has joined
// the thread; the destructor sees to that.
struct ConfigHost::State {
    fs::path root;
    httplib::Server server;
    // Whether this thread is joinable is what start, stop and running take as "the host is
    // running".
    std::thread thread;
    uint16_t port = 0;

    // Guards stopping, rules and counts. It is mutable so that const readers can lock it.
    mutable std::mutex mutex;
    std::condition_variable wake;  // lets go of hanging and delayed requests at stop
    bool stopping = false;
    std::map<std::string, PathRule, std::less<>> rules;
    std::map<std::string, int64_t, std::less<>> counts;

    // Waits `time` (forever when unset) or until the host stops; true when it stops.
    bool waitOrStop(std::optional<std::chrono::milliseconds> time) {
        std::unique_lock lock(mutex);
        if (!time) {
            wake.wait(lock, [this] { return stopping; });
            return true;
        }
        // Gives the value of the condition, not of the timeout: false after the full time, true as
        // soon as the host stops. Spurious wake-ups just go on waiting.
        return wake.wait_for(lock, *time, [this] { return stopping; });
    }
    bool isStopping() const {
        const std::lock_guard lock(mutex);
        return stopping;
    }

    std::optional<PathRule> ruleFor(const std::string& path) {
        const std::lock_guard lock(mutex);
        // Counted before the rule is looked up, so paths without a rule and requests that later
        // hang or get cut off are counted as well.
        ++counts[path];
        const auto it = rules.find(path);
        // The rule is handed out as a copy: a request keeps the settings it began with even if the
        // rules are replaced while it is waiting or dripping.
        return it == rules.end() ? std::nullopt : std::optional<PathRule>(it->second);
    }

    void handle(const httplib::Request& req, httplib::Response& res);
    void send(httplib::Response& res, const PathRule& rule, HostFile file, const std::string& type);
};

// The order matters: noise goes in before compression, so the client gets a valid gzip stream with
// a noisy document inside, not a broken stream.
void ConfigHost::State::send(httplib::Response& res, const PathRule& rule, HostFile file, const std::string& type) {
    if (rule.garbage) {
        scramble(file.body, 33);
    }
    if (rule.gzip) {
        // With oversize this is a compressed bomb: a small body on the wire that grows past any cap.
        file.body = gzipped(file.body, file.generatedSize);
        // The generated bytes are now part of the compressed body, so from here on it is sent like
        // an ordinary one, with its real compressed length.
        file.generatedSize = 0;
        res.set_header("Content-Encoding", "gzip");
    }
    const bool generated = file.generatedSize > 0;
    const auto length = generated ? static_cast<size_t>(file.generatedSize) : file.body.size();
    // The full length is still announced. A body of 1000 bytes that closes midway promises 1000
    // and ends after 500.
    const size_t sent = rule.closeMidBody ? length / 2 : length;
    const int64_t drip = rule.dripBytesPerSecond;
    // The provider is called after this function has returned, and it must be copyable to fit the
    // library's function type. A shared pointer keeps the body alive without copying the text.
    auto body = std::make_shared<std::string>(std::move(file.body));
    res.set_content_provider(length, type, [this, body, generated, sent, drip](size_t offset, size_t,
                                                                               httplib::DataSink& sink) {
        if (offset >= sent || isStopping()) {
            return false;  // the connection closes before the announced length: a cut body
        }
        // Dripping sends a tenth of a second's worth at a time.
        const size_t piece = drip > 0 ? static_cast<size_t>(std::max<int64_t>(1, drip / 10)) : size_t{64} << 10;
        const size_t n = std::min(piece, sent - offset);
        // The pause comes before each piece, the first included, and ends at once when the host
        // stops.
        if (drip > 0 && waitOrStop(std::chrono::milliseconds(100))) {
            return false;
        }
        if (generated) {
            const std::string chunk = oversizeChunk(static_cast<int64_t>(offset), n);
            return sink.write(chunk.data(), chunk.size());
        }
        return sink.write(body->data() + offset, n);
    });
}

// The settings are tried in a fixed order: a hang beats everything, a delay comes before a
// redirect, and a redirect is sent without a body, so the body settings have no effect on it.
void ConfigHost::State::handle(const httplib::Request& req, httplib::Response& res) {
    const PathRule rule = ruleFor(req.path).value_or(PathRule{});
    if (rule.hang) {
        waitOrStop(std::nullopt);
        res.status = 503;
        return;
    }
    if (rule.delay.count() > 0 && waitOrStop(rule.delay)) {
        res.status = 503;
        return;
    }
    if (!rule.redirect.empty()) {
        res.status = 302;
        res.set_header("Location", rule.redirect);
        return;
    }
    // Oversize wins over a body given in the rule, and either one keeps the folder from being
    // read. A rule body that is set but empty still counts as set.
    HostFile file = rule.oversize > 0 ? oversizeBody(rule.oversize)
                    : rule.body       ? HostFile{200, *rule.body, "", 0}
                                      : readHostFile(root, req.path);
    // A status in the rule replaces only the number; the body stays what it was, so a 500 can
    // carry the real file.
    res.status = rule.status.value_or(file.status);
    const std::string type = !rule.contentType.empty() ? rule.contentType
                             : !file.type.empty()      ? file.type
                                                       : contentTypeFor(req.path);
    send(res, rule, std::move(file), type);
}

ConfigHost::ConfigHost(fs::path root) : state_(std::make_unique<State>()) { state_->root = std::move(root); }

ConfigHost::~ConfigHost() { stop(); }

bool ConfigHost::start(uint16_t port, std::string& error) {
    State& s = *state_;
    if (s.thread.joinable()) {
        error = "the config host is already running";
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(s.root, ec)) {
        error = "cannot serve " + s.root.string() + ": not a folder";
        return false;
    }
    const fs::path rulesFile = s.root / ".rules.json";
    // A missing rules file is fine, but one that cannot be read or parsed prevents the start. Its
    // name begins with a dot, so readHostFile will not serve it to a client.
    if (fs::exists(rulesFile, ec) && !loadRulesFile(rulesFile, error)) {
        return false;
    }
    // One request a connection: stopping never waits for an idle keep-alive connection to time out.
    s.server.set_keep_alive_max_count(1);
    // The library would also share the port with any other listener (SO_REUSEPORT): a second host, or another
    // program, could then take some of the game's requests. Only a quick restart is allowed.
    s.server.set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const auto handler = [&s](const httplib::Request& req, httplib::Response& res) { s.handle(req, res); };
    const auto refuse = [](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
    };
    s.server.Get(".*", handler);
    s.server.Post(".*", refuse);
    s.server.Put(".*", refuse);
    s.server.Patch(".*", refuse);
    s.server.Delete(".*", refuse);
    s.server.Options(".*", refuse);
    // Port 0 lets the system choose a free port, which port and baseUrl report afterwards. Both
    // ways of binding end in a value of 0 or less on failure.
    const int bound = port == 0 ? s.server.bind_to_any_port("127.0.0.1")
                                : (s.server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    s.port = static_cast<uint16_t>(bound);
    {
        const std::lock_guard lock(s.mutex);
        // Cleared before the thread starts, since a flag left over from an earlier stop would cut
        // off every body.
        s.stopping = false;
    }
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // Until the server runs, a stop would not reach it and the thread would never end.
    while (!s.server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ConfigHost::stop() {
    State& s = *state_;
    if (!s.thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(s.mutex);
        // Raised under the mutex before the wake-up, so a request about to wait cannot miss it. If
        // hanging requests were not let go first, the join below would wait for them without end.
        s.stopping = true;
    }
    s.wake.notify_all();
    s.server.stop();
    s.thread.join();
}

bool ConfigHost::running() const { return state_->thread.joinable(); }

uint16_t ConfigHost::port() const { return state_->port; }

std::string ConfigHost::baseUrl() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

bool ConfigHost::writePortFile(const fs::path& file, std::string& error) const {
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << state_->port << "\n";
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

void ConfigHost::setRule(const std::string& path, PathRule rule) {
    const std::lock_guard lock(state_->mutex);
    // Replaces the whole rule for the path; settings of an earlier rule are not merged in.
    state_->rules[path] = std::move(rule);
}

bool ConfigHost::setRulesJson(std::string_view json, std::string& error) {
    // Parsed into a separate map and without the lock: bad input leaves the current rules in
    // force, and requests are not held up meanwhile. On success the new set replaces all rules,
    // those from setRule included.
    std::map<std::string, PathRule> parsed;
    if (!parseRules(json, parsed, error)) {
        return false;
    }
    const std::lock_guard lock(state_->mutex);
    state_->rules = {parsed.begin(), parsed.end()};
    return true;
}

bool ConfigHost::loadRulesFile(const fs::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!setRulesJson(text.str(), error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

void ConfigHost::clearRules() {
    const std::lock_guard lock(state_->mutex);
    state_->rules.clear();
}

int64_t ConfigHost::requestCount(std::string_view path) const {
    const std::lock_guard lock(state_->mutex);
    const auto it = state_->counts.find(path);
    return it == state_->counts.end() ? 0 : it->second;
}

}  // namespace ridgeshot::confighost
