/*
 * Runs web transfers on one worker thread around a libcurl multi handle and brings their results
 * back through the main-thread queue. A request is put into `incoming` under the mutex, moved by
 * the worker into `active`, driven by curl, turned into a WebResult in `finish` and posted. Each
 * transfer carries the generation it was started in; aborting raises the shared generation, and
 * older transfers are then recognised and dropped wherever they are on that path. The worker
 * thread starts with the first request and is joined by the destructor.
 */
#include "engine/platform/WebRequestsCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::platform {
namespace {

// The loopback host is reached directly even when the environment names a proxy; the user's own exceptions stay.
std::string noProxyList() {
    std::string list = "127.0.0.1,localhost,::1";
    // The first variable that is set and not empty wins, so NO_PROXY counts only when no_proxy
    // gives nothing.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return list + "," + value;
        }
    }
    return list;
}

// Rounds up, since libcurl takes this window in whole seconds and reads 0 as switched off: 1500 ms
// gives 2499 / 1000 = 2, and 0 ms gives 0, raised to 1.
long wholeSecondsAtLeastOne(std::chrono::milliseconds time) {
    return std::max<long>(1, static_cast<long>((time.count() + 999) / 1000));
}

}  // namespace

// State shared by the main thread and the worker thread. It is held by a shared_ptr so that tasks
// still waiting in the queue can tell, through a weak_ptr, whether it is gone.
struct WebRequestsCurl::Worker {
    struct Transfer {
        std::string url;
        bool image = false;
        WebCompletion done;
        uint64_t generation = 0;
        CURL* easy = nullptr;
        std::string body;
        size_t cap = 0;
        bool capped = false;
        // curl writes into this buffer and keeps pointers to the Transfer, so a Transfer must stay
        // at one address while its easy handle lives; hence the unique_ptr in both containers.
        char errorText[CURL_ERROR_SIZE] = {};
    };

    Worker(MainThreadQueue& q, ImagePictures& p, WebLimits l) : queue(q), pictures(p), limits(l) {}

    MainThreadQueue& queue;
    ImagePictures& pictures;
    const WebLimits limits;
    // Weak, because a shared_ptr to itself would keep the worker alive for good.
    std::weak_ptr<Worker> self;

    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    bool stopping = false;                            // guarded by mutex
    // Raised by each abort; a transfer or queued task with another value is stale.
    std::atomic<uint64_t> generation{0};
    // Counts from `enqueue` until the posted task runs on the main thread, not until the transfer
    // ends.
    std::atomic<size_t> inFlight{0};
    CURLM* multi = nullptr;
    std::thread thread;
    std::list<std::unique_ptr<Transfer>> active;  // worker thread only

    void start();
    void enqueue(const std::string& url, bool image, WebCompletion done);
    void stop();
    void run();
    void takeIncoming();
    void dropAborted();
    void configure(Transfer& t) const;
    void finish(Transfer& t, CURLcode code);
    // A dropped completion may hold the game's handles: it is destroyed where the game runs.
    void releaseOnMainThread(WebCompletion done) { queue.post([d = std::move(done)] {}); }
    void post(WebResult result, ImagePixels pixels, bool image, WebCompletion done, uint64_t gen);

    static size_t write(char* data, size_t size, size_t count, void* user);
};

// Called by libcurl on the worker thread for each piece of the body. Returning fewer bytes than
// were offered makes curl end the transfer; `capped` lets `finish` tell this from other write
// errors.
size_t WebRequestsCurl::Worker::write(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Counted after any content encoding is undone, so a small compressed body cannot grow past the cap.
    if (t.body.size() + bytes > t.cap) {
        t.capped = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    t.body.append(data, bytes);
    return bytes;
}

void WebRequestsCurl::Worker::start() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Created before the thread, which uses it from its first pass on.
    multi = curl_multi_init();
    thread = std::thread([this] { run(); });
}

void WebRequestsCurl::Worker::enqueue(const std::string& url, bool image, WebCompletion done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->image = image;
    t->done = std::move(done);
    t->generation = generation.load();
    t->cap = image ? limits.imageBodyCap : limits.textBodyCap;
    ++inFlight;
    {
        const std::lock_guard lock(mutex);
        if (!thread.joinable()) {
            start();
        }
        incoming.push_back(std::move(t));
    }
    // Ends the worker's poll early, so the request need not wait for the poll's timeout. A wakeup
    // sent while the worker is not polling is kept for its next poll.
    curl_multi_wakeup(multi);
}

void WebRequestsCurl::Worker::stop() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    // No request was ever made, so there is no thread or multi handle to take down.
    if (!thread.joinable()) {
        return;
    }
    curl_multi_wakeup(multi);
    // The multi handle may be freed only after the join, because `run` uses it until its end.
    thread.join();
    curl_multi_cleanup(multi);
    multi = nullptr;
}

void WebRequestsCurl::Worker::configure(Transfer& t) const {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // Lets `run` find the Transfer again from the easy handle in a finished message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.lowSpeedBytesPerSecond));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, wholeSecondsAtLeastOne(limits.lowSpeedWindow));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Ends the transfer with an error for statuses of 400 and above; `finish` checks for the other
    // statuses outside 2xx itself.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList().c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Ridgeshot");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
}

void WebRequestsCurl::Worker::takeIncoming() {
    std::vector<std::unique_ptr<Transfer>> batch;
    {
        const std::lock_guard lock(mutex);
        // Swapped out so that the lock is held briefly and the main thread does not wait while
        // handles are set up.
        batch.swap(incoming);
    }
    for (auto& t : batch) {
        if (t->generation != generation.load()) {
            releaseOnMainThread(std::move(t->done));  // aborted before it started
            continue;
        }
        t->easy = curl_easy_init();
        configure(*t);
        curl_multi_add_handle(multi, t->easy);
        active.push_back(std::move(t));
    }
}

void WebRequestsCurl::Worker::dropAborted() {
    const uint64_t current = generation.load();
    for (auto it = active.begin(); it != active.end();) {
        if ((*it)->generation == current) {
            ++it;
            continue;
        }
        // An easy handle has to leave the multi handle before it is cleaned up.
        curl_multi_remove_handle(multi, (*it)->easy);
        curl_easy_cleanup((*it)->easy);
        releaseOnMainThread(std::move((*it)->done));
        it = active.erase(it);
    }
}

void WebRequestsCurl::Worker::run() {
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
        }
        takeIncoming();
        dropAborted();
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied now, because the message is no longer valid once its handle is removed from
            // the multi handle.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, t->easy);
            // Runs before the cleanup, since it still reads the response code from the easy
            // handle. The Transfer itself goes last, as it holds the handle and the error buffer.
            finish(*t, code);
            curl_easy_cleanup(t->easy);
            active.remove_if([t](const std::unique_ptr<Transfer>& a) { return a.get() == t; });
        }
        // Sleeps until a socket is ready, a curl timer is due or a wakeup arrives, for at most a
        // second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Quit: every transfer still running is abandoned; its completion never comes.
    for (auto& t : active) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    active.clear();
}

// Turns an ended transfer into a result, on the worker thread. The cap is tested first because a
// capped transfer also reports a curl error, whose text would hide the real reason. Pictures are
// decoded here, so that the main thread only has to register the pixels.
void WebRequestsCurl::Worker::finish(Transfer& t, CURLcode code) {
    WebResult result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int32_t>(status);
    ImagePixels pixels;
    if (t.capped) {
        result.error = "body larger than " + std::to_string(t.cap) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (status < 200 || status > 299) {
        result.error = "HTTP status " + std::to_string(status);
    } else if (t.image) {
        result.ok = pictures.decode(t.body, pixels, result.error);
    } else {
        result.ok = true;
        result.body = std::move(t.body);
    }
    post(std::move(result), std::move(pixels), t.image, std::move(t.done), t.generation);
}

void WebRequestsCurl::Worker::post(WebResult result, ImagePixels pixels, bool image, WebCompletion done,
                                   uint64_t gen) {
    queue.post([weak = self, result = std::move(result), pixels = std::move(pixels), image, done = std::move(done),
                gen]() mutable {
        // Runs on the main thread, perhaps after the destructor, so the worker is reached only
        // through the weak pointer.
        const auto worker = weak.lock();
        if (worker == nullptr || worker->generation.load() != gen) {
            return;  // aborted: the completion is dropped
        }
        // Only current tasks count down: an abort has already set the count to 0, and one more
        // step would wrap it round.
        --worker->inFlight;
        if (image && result.ok) {
            result.picture = worker->pictures.add(std::move(pixels));
        }
        if (done) {
            done(result);
        }
    });
}

WebRequestsCurl::WebRequestsCurl(MainThreadQueue& queue, ImagePictures& pictures, WebLimits limits)
    : worker_(std::make_shared<Worker>(queue, pictures, limits)) {
    worker_->self = worker_;
}

WebRequestsCurl::~WebRequestsCurl() {
    // Raised before the join, so that results already posted are dropped as well.
    worker_->generation.fetch_add(1);
    worker_->stop();
}

void WebRequestsCurl::getText(const std::string& url, WebCompletion done) {
    worker_->enqueue(url, false, std::move(done));
}

void WebRequestsCurl::getImage(const std::string& url, WebCompletion done) {
    worker_->enqueue(url, true, std::move(done));
}

void WebRequestsCurl::abortAll() {
    worker_->generation.fetch_add(1);
    // Aborted requests stop counting at once, although the worker drops their transfers a little
    // later.
    worker_->inFlight = 0;
    const std::lock_guard lock(worker_->mutex);
    if (worker_->multi != nullptr) {
        curl_multi_wakeup(worker_->multi);
    }
}

size_t WebRequestsCurl::inFlight() const { return worker_->inFlight.load(); }

const WebLimits& WebRequestsCurl::limits() const { return worker_->limits; }

}  // namespace engine::platform
